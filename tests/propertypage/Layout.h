// A look at the layout of a panel of the page, as the system draws it at the screen's resolution.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace framclip::test {

// One line for each control whose text does not fit it, that reaches beyond the panel, or that covers
// another. Group boxes may hold controls, and an up-down may stand on its edit box.
std::vector<std::string> LayoutFaults(HWND panel);

}  // namespace framclip::test
