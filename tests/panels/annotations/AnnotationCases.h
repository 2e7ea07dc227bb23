// The annotation panels as the pattern's table test sees them: for each panel its slot, its
// list, how its input row is filled, its text column, a number column that refuses a text that is
// not a number, and its departures (what a station already in the list does to an add and to a
// station cell). A panel joins the test with one Case here and one line in the typed list.
#pragma once

#include "panels/annotations/ChranickyForm.h"
#include "panels/annotations/KatastryForm.h"
#include "panels/annotations/PopisyForm.h"
#include "panels/annotations/SoubehyForm.h"
#include "platform/Text.h"

namespace annotation_test {

enum class EqualAdd { Asks, After };

template <class P>
struct Case;

// What the cases of the panels share: the input row's station, text and flag (members
// m_stationInput, m_text, m_flag), the records' text and table flag. The defaults are those of a
// station list whose add asks before it replaces, without eye switch and clipboard; a case
// overrides what its panel departs in.
template <class P, class R, platform::Window* CZelvarApp::*Slot, ListRef<R> SKLADBA_STOKY_SCHEMA::*Records,
          int Columns>
struct CaseOf {
  using Record = R;
  static constexpr platform::Window* CZelvarApp::*slot = Slot;
  static constexpr int columns = Columns;
  static constexpr int numberColumn = -1;
  static constexpr EqualAdd equal = EqualAdd::Asks;
  static constexpr bool eyeSwitch = false;
  static constexpr bool clipboard = false;
  static constexpr bool stations = true;
  // The station cell onto a taken station: this message (of 10.000), or none.
  static constexpr const char* taken = "";
  static CArray<Record>& List(SKLADBA_STOKY_SCHEMA& s) { return *(s.*Records); }
  static void Input(P& p, const std::string& station, const std::string& text) {
    p.m_stationInput = station;
    p.m_text = text;
  }
  static void FlagForAll(P& p, bool on) {
    p.m_flag = on;
    p.OnSetFlagForAll();
  }
  static char16_t FlagOf(const Record& r) { return r.tableMark; }
  static std::string TextOf(const Record& r) { return platform::FixedTextUtf8(r.text); }
};

template <>
struct Case<CChranickyForm> : CaseOf<CChranickyForm, SKLADBA_CHRANICKA, &CZelvarApp::m_pChranickyPanel,
                                     &SKLADBA_STOKY_SCHEMA::sleeves, CHRANICKY_COLUMN_COUNT> {
  static constexpr int textColumn = CHRANICKY_COL_TEXT;
  static constexpr int numberColumn = CHRANICKY_COL_LENGTH;
  static constexpr int deleteColumn = CHRANICKY_COL_DELETE;
  static constexpr int eyeColumn = CHRANICKY_COL_EYE;
  static constexpr bool eyeSwitch = true;
  static constexpr bool clipboard = true;
  static constexpr const char* taken = "Staničení 10.000 je již použito.";
};

// The cadastral areas, parcels and surfaces: one case told by its list.
template <class P, platform::Window* CZelvarApp::*Slot, ListRef<SKLADBA_KATASTR> SKLADBA_STOKY_SCHEMA::*Band>
struct BandCase : CaseOf<P, SKLADBA_KATASTR, Slot, Band, KATASTRY_COLUMN_COUNT> {
  static constexpr int textColumn = KATASTRY_COL_TEXT;
  static constexpr int deleteColumn = KATASTRY_COL_DELETE;
  static constexpr int eyeColumn = KATASTRY_COL_EYE;
  static constexpr bool clipboard = true;
};

template <>
struct Case<CKatastryForm>
    : BandCase<CKatastryForm, &CZelvarApp::m_pKatastryPanel, &SKLADBA_STOKY_SCHEMA::cadastres> {};
template <>
struct Case<CParcelyForm> : BandCase<CParcelyForm, &CZelvarApp::m_pParcelyPanel, &SKLADBA_STOKY_SCHEMA::parcels> {};
template <>
struct Case<CPovrchyForm> : BandCase<CPovrchyForm, &CZelvarApp::m_pPovrchyPanel, &SKLADBA_STOKY_SCHEMA::surfaces> {};

template <>
struct Case<CPopisyForm>
    : CaseOf<CPopisyForm, SKLADBA_POPIS, &CZelvarApp::m_pPopisyPanel, &SKLADBA_STOKY_SCHEMA::labels, POPISY_COLUMN_COUNT> {
  static constexpr int textColumn = POPISY_COL_TEXT;
  static constexpr int numberColumn = POPISY_COL_MARK;
  static constexpr int deleteColumn = POPISY_COL_DELETE;
  static constexpr int eyeColumn = POPISY_COL_EYE;
  static constexpr EqualAdd equal = EqualAdd::After;
  static constexpr bool eyeSwitch = true;
};

// The parallel runs: no stations, the runs in the order added, the name as their key.
template <>
struct Case<CSoubehyForm> : CaseOf<CSoubehyForm, SKLADBA_SOUBEH, &CZelvarApp::m_pSoubehyPanel,
                                   &SKLADBA_STOKY_SCHEMA::parallels, SOUBEHY_COLUMN_COUNT> {
  static constexpr int textColumn = SOUBEHY_COL_NAME;
  static constexpr int deleteColumn = SOUBEHY_COL_DELETE;
  static constexpr int eyeColumn = -1;
  static constexpr EqualAdd equal = EqualAdd::After;
  static constexpr bool stations = false;
  static void Input(CSoubehyForm& p, const std::string&, const std::string& text) { p.m_name = text; }
  static std::string TextOf(const Record& r) { return platform::FixedTextUtf8(r.name); }
};

}  // namespace annotation_test
