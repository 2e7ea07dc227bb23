// Command identifiers of the main window's ribbon, toolbars and accelerators.
#pragma once

#include "app/Messages.h"
#include "platform/Commands.h"

using platform::CommandId;

// The application button and the framework's commands.
constexpr CommandId ID_FILE_MRU_FILE1 = 57616;   // the recent files: 57616 .. 57631
constexpr CommandId ID_FILE_MRU_LAST = 57631;
constexpr CommandId ID_FILE_ZVR_2 = 33840;
constexpr CommandId ID_FILE_ZVR_3 = 33841;
constexpr CommandId ID_FILE_ZVR_4 = 33842;
constexpr CommandId ID_VIEW_STATUS_BAR = 59393;

// "Úpravy"
constexpr CommandId ID_BUTTON_ZPET = 32804;
constexpr CommandId ID_BUTTON_VPRED = 32805;

// "Panely": the scheme, the twenty panel toggles, the manhole assemblies, the XYZ correction.
constexpr CommandId ID_CHECK_SCHEMA = 33000;
constexpr CommandId ID_CHECK_TRASA = 33001;
constexpr CommandId ID_CHECK_SACHTY = 33002;
constexpr CommandId ID_CHECK_STOKY = 33003;
constexpr CommandId ID_CHECK_SOUBEHY = 33004;
constexpr CommandId ID_CHECK_KATASTRY = 33005;
constexpr CommandId ID_CHECK_PARCELY = 33006;
constexpr CommandId ID_CHECK_POVRCHY = 33007;
constexpr CommandId ID_CHECK_KRIZENI = 33008;
constexpr CommandId ID_CHECK_PRIPOJKY = 33009;
constexpr CommandId ID_CHECK_CHRANICKY = 33010;
constexpr CommandId ID_CHECK_NADRZE = 33011;
constexpr CommandId ID_CHECK_MATERIAL = 33012;
constexpr CommandId ID_CHECK_ULOZENI = 33013;
constexpr CommandId ID_CHECK_PRUTOKY = 33014;
constexpr CommandId ID_CHECK_KOTY_V = 33015;
constexpr CommandId ID_CHECK_POPISY = 33016;
constexpr CommandId ID_CHECK_INFO_O_SACHTACH = 33017;
constexpr CommandId ID_CHECK_ZPEVNENY_POVRCH = 33018;
constexpr CommandId ID_CHECK_INTERPOLACE = 33019;
constexpr CommandId ID_CHECK_KOTY_S = 32863;
constexpr CommandId ID_CHECK_SESTAVY_SACHET = 32865;
constexpr CommandId ID_BUTTON_KASKADA_PANELU = 32808;
constexpr CommandId ID_OPRAVA_XYZ = 32850;

// "Pohled"
constexpr CommandId ID_VIEW_TOOLBAR_H = 32794;
constexpr CommandId ID_VIEW_TOOLBAR_V = 32796;
constexpr CommandId ID_VIEW_LUPA_1 = 32798;
constexpr CommandId ID_VIEW_LUPA_2 = 32799;
constexpr CommandId ID_VIEW_LUPA_4 = 32800;
constexpr CommandId ID_VIEW_LUPA = 32801;
constexpr CommandId ID_VIEW_POSUN = 32802;
constexpr CommandId ID_VIEW_REGEN = 32803;
constexpr CommandId ID_CHECK_POSUN_DNA = 32806;
constexpr CommandId ID_CHECK_PEVNA_LEGENDA = 32807;
constexpr CommandId ID_CHECK_OCHRANNA_PASMA = 32867;
constexpr CommandId ID_BUTTON_ODSKOK_ROVINY = 32858;
constexpr CommandId ID_BUTTON_ROZPTYL_LINII = 32862;
constexpr CommandId ID_CHECK_KLAVESNICE_CZ = 33020;
constexpr CommandId ID_CHECK_KLAVESNICE_US = 33021;

// "Pomůcky"
constexpr CommandId ID_PARAM_PROGRAMU = 32810;
constexpr CommandId ID_PARAM_VYKRESU = 32811;
constexpr CommandId ID_UDAJE_O_PROJKETU = 32812;
constexpr CommandId ID_DWG = 32813;
constexpr CommandId ID_DWG_VSE = 32814;
constexpr CommandId ID_POSUN_VODOROVNE = 32815;
constexpr CommandId ID_POSUN_SVISLE = 32816;
constexpr CommandId ID_SLOUCIT = 32817;
constexpr CommandId ID_VYPUSTIT_USEK = 32818;
constexpr CommandId ID_SKUPINOVE_PARAM_STOK = 32826;
constexpr CommandId ID_BUTTONVYPUSTIT_LINII = 33022;
constexpr CommandId ID_BUTTON_NACIST_LINII = 32856;
constexpr CommandId ID_BUTTON_ROZDELIT_STOKU = 33836;
constexpr CommandId ID_BUTTON_SLOUCIT_STOKY = 33837;
constexpr CommandId ID_ZRCADLIT = 33838;
constexpr CommandId ID_BUTTON_MERENI = 33834;
constexpr CommandId ID_NOUZOVA_EXKLUZIVITA = 33839;

// "Pomoc"
constexpr CommandId ID_AKTUALIZACE = 32820;
constexpr CommandId ID_SYSLINK_SEZNAM_OPRAV = 32821;
constexpr CommandId ID_BUTTON_WWW = 32822;
constexpr CommandId ID_BUTTON_EMAIL = 32824;
constexpr CommandId IDC_STATIC_SESTAVENI = 32831;   // the build label

// Right of the tabs
constexpr CommandId ID_COMBO_SEZNAM_STOK = 32819;

// The scheme window's ribbons and toolbars (its own command space: the same numbers may name
// other commands in the main window).
constexpr CommandId ID_BUTTON_SEZNAM_V = 32829;          // label "Stoky:" of the vertical ribbon
constexpr CommandId ID_BUTTON_SEZNAM_H = 32830;          // label "Stoky:" of the horizontal ribbon
constexpr CommandId ID_BUTTON_PRIDAT_STOKU_L = 32832;
constexpr CommandId ID_BUTTON_PRIDAT_STOKU_P = 32833;
constexpr CommandId ID_BUTTON_PRIDAT_STOKU_R = 33835;
constexpr CommandId ID_BUTTON_VYJMOUT_STOKU = 32834;
constexpr CommandId ID_BUTTON_ZMENIT_NAZEV_STOKY = 32835;
constexpr CommandId ID_BUTTON_PRESUN = 32848;
constexpr CommandId ID_BUTTON_PRIDAT_SACHTU_PRED = 32836;
constexpr CommandId ID_BUTTON_PRIDAT_SACHTU_ZA = 32837;
constexpr CommandId ID_BUTTON_VYJMOUT_SACHTU = 32838;
constexpr CommandId ID_BUTTON_ZMENIT_NAZEV_SACHTY = 32839;
constexpr CommandId ID_BUTTON_IMPORT_QEX = 32843;
constexpr CommandId ID_BUTTON_EXPORT_QEX = 32840;
constexpr CommandId ID_BUTTON_IMPORT_ZVR2 = 32844;
constexpr CommandId ID_BUTTON_IMPORT_ZVR3 = 32845;
constexpr CommandId ID_BUTTON_IMPORT_ZVR4 = 32846;
constexpr CommandId ID_BUTTON_EXPORT_SCHEMA_DWG = 32854;
constexpr CommandId ID_BUTTON_DWG_SCHEMA_3D = 32849;
constexpr CommandId ID_BUTTON_EXPORT_SACHET = 32842;
constexpr CommandId ID_BUTTON_PARAM_SCHEMA = 32847;
