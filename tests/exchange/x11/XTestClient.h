// The test's own X11 client on the display of the run: finds top-level windows by class and sends
// answers of the site-plan program as any client could, forged ones included.
#pragma once

namespace xtest {

// The first top-level window whose WM_CLASS names `cls`, 0 when none.
unsigned long FindWindowOfClass(const char* cls);
// Sends the ClientMessage `atom` (format 32: l[0] 0, l[1] 0, l[2] `from`) to `to`, handled by the
// server when it returns; false without a display.
bool SendAnswer(unsigned long to, const char* atom, unsigned long from);

}  // namespace xtest
