// The site-plan program's answers as this program reads them: a 256-byte shared block holds the
// value as 8-bit Czech text (Windows-1250) ending in a zero byte; a point is three fields, each
// followed by ";". The block itself is read by the platform (platform/SharedBlock.h); what
// it read is judged here, and a block that is refused gives the message that says why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/SharedBlock.h"

// The size of the blocks "PrenosUhlu" and "PrenosBodu".
constexpr std::size_t kSitePlanBlockSize = 256;

// The text of a block (UTF-8), or nothing with `message` set: the block could not be read, was
// refused (another user's, writable by others, short), or holds no zero byte within its 256.
std::optional<std::string> SitePlanBlockText(const platform::SharedBlockRead& read, const std::string& name,
                                             std::string& message);
// A point from the site-plan program split at ";" into exactly 100 fields: the text before each
// ";" is the next field, and a text after the last ";" is the field after them (a point whose
// last field lacks its ";" keeps all three values).
std::vector<std::string> SplitSitePlanPoint(const std::string& text);
