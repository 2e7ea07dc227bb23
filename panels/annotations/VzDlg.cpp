#include "panels/annotations/VzDlg.h"

#include <algorithm>

void CVzDlg::OnPosition(int position) { m_position = std::clamp(position, 0, kCount - 1); }
