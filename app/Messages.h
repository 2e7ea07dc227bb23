// The private messages between our windows. They are sent synchronously (platform::SendMessage)
// and only to our own windows; the values travel in the exchange members of the application
// object, pointers in wParam / lParam only for the duration of the call.
#pragma once

#include <cstdint>

constexpr std::uint32_t WM_USER = 0x400;
// A command (ribbon button, menu item) sent to a window: wParam is the command identifier.
constexpr std::uint32_t WM_COMMAND = 0x0111;

constexpr std::uint32_t UWM_SEWER_NAME_OK = 0x464;
constexpr std::uint32_t UWM_SEWER_NAME_CLOSED = 0x465;
constexpr std::uint32_t UWM_REFRESH_PANEL = 0x466;
constexpr std::uint32_t UWM_MANHOLE_NAME_OK = 0x467;
constexpr std::uint32_t UWM_MANHOLE_NAME_CLOSED = 0x468;
constexpr std::uint32_t UWM_EDITOR_CLOSING = 0x469;
constexpr std::uint32_t UWM_CATALOGUE_SAVED = 0x46A;
constexpr std::uint32_t UWM_EDITOR_OPEN = 0x46B;
constexpr std::uint32_t UWM_CELL_COMMIT_NEXT = 0x46C;
constexpr std::uint32_t UWM_CELL_COMMIT = 0x46E;
constexpr std::uint32_t UWM_BEDDING_CHOSEN = 0x470;
constexpr std::uint32_t UWM_TANK_APPLIED = 0x471;
constexpr std::uint32_t UWM_HDIM_SPIN = 0x472;
constexpr std::uint32_t UWM_VIEW_REBUILD = 0x473;
constexpr std::uint32_t UWM_VIEW_RESET_SPINNERS = 0x474;
constexpr std::uint32_t UWM_MANHOLE_DLG_DONE = 0x475;
constexpr std::uint32_t UWM_TANK_DLG_DONE = 0x476;
constexpr std::uint32_t UWM_CONNECTION_DLG_DONE = 0x477;
constexpr std::uint32_t UWM_AGENT_APPEND = 0x478;
constexpr std::uint32_t UWM_SCHEME_SEWER_SELECTED = 0x479;
constexpr std::uint32_t UWM_SELECT_STATION_ROW = 0x47B;
constexpr std::uint32_t UWM_VIEW_SHOW_STATION = 0x47C;
// Sent to the route panel: its frame comes back onto the screen when it is off it.
constexpr std::uint32_t UWM_ROUTE_PANEL_ONSCREEN = 0x47D;
constexpr std::uint32_t UWM_AGENT_CLEAR = 0x47E;
constexpr std::uint32_t UWM_SURFACES_CHANGED = 0x47F;
constexpr std::uint32_t UWM_VDIM_SET_UPPER = 0x480;
constexpr std::uint32_t UWM_VDIM_SET_LOWER = 0x481;
constexpr std::uint32_t UWM_EDITOR_FOCUS_LOST = 0x482;
constexpr std::uint32_t UWM_EDITOR_SHOW = 0x483;
// An in-place editor left with Esc: to its owner, which may drop what waited for the edit.
constexpr std::uint32_t UWM_CELL_CANCEL = 0x484;
constexpr std::uint32_t UWM_MEASURE_PICK_FIRST = 0x4FA;
constexpr std::uint32_t UWM_MEASURE_PICK_SECOND = 0x4FB;
constexpr std::uint32_t UWM_MEASURE_PICKED = 0x4FC;
constexpr std::uint32_t UWM_MEASURE_END = 0x4FD;
constexpr std::uint32_t UWM_MEASURE_RESET = 0x4FE;
constexpr std::uint32_t UWM_SITEPLAN_GET_ANGLE = 0x52C;
constexpr std::uint32_t UWM_SITEPLAN_ANGLE_READY = 0x52D;
constexpr std::uint32_t UWM_SITEPLAN_GET_POINT = 0x52E;
constexpr std::uint32_t UWM_SITEPLAN_POINT_READY = 0x52F;
constexpr std::uint32_t UWM_NEXT_SEWER = 0x590;
constexpr std::uint32_t UWM_PREV_SEWER = 0x591;
constexpr std::uint32_t UWM_IMPORT_OLD_VERSION = 0x593;

// Framework commands that our windows send each other.
constexpr std::uintptr_t ID_FILE_NEW = 57600;
constexpr std::uintptr_t ID_FILE_OPEN = 57601;
constexpr std::uintptr_t ID_FILE_SAVE = 57603;
constexpr std::uintptr_t ID_FILE_SAVE_AS = 57604;
constexpr std::uintptr_t ID_APP_ABOUT = 57664;
constexpr std::uintptr_t ID_APP_EXIT = 57665;
