#include "platform/Http.h"

namespace platform {

namespace {
HttpClient* g_client = nullptr;
}  // namespace

HttpClient* InstalledHttpClient() { return g_client; }
void SetHttpClient(HttpClient* client) { g_client = client; }

}  // namespace platform
