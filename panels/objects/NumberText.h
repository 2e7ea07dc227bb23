// A number typed into a panel or a dialog: a decimal comma counts as a point, surrounding blanks
// are allowed and an empty text is 0. A text that does not read as a finite number is refused
// with a message naming the field, and the caller keeps the old value.
#pragma once

#include <string>

bool ReadNumberText(const std::string& text, double& value, const char* field);
bool ReadIntegerText(const std::string& text, int& value, const char* field);
