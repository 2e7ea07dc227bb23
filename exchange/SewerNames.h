// The sewer names of the model as the interchange files and the scheme need them.
#pragma once

#include <string_view>

// False when a sewer of the model other than `skip` and `alsoSkip` (-1: none skipped) has exactly
// that name (UTF-8; compared as stored, case-sensitive), else true.
bool IsSewerNameFree(std::string_view name, int skip, int alsoSkip = -1);
