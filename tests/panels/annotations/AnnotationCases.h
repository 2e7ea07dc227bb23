// The annotation panels as the pattern's table test sees them: for each panel its slot, its
// list, how its input row is filled, its text column, a number column that refuses a text that is
// not a number, and its departures (what a station already in the list does to an add and to a
// station cell). A panel joins the test with one Case here and one line in the typed list.
#pragma once

#include "panels/annotations/ChranickyForm.h"

namespace annotation_test {

enum class EqualAdd { Asks, After };

template <class P>
struct Case;

template <>
struct Case<CChranickyForm> {
  using Record = SKLADBA_CHRANICKA;
  static constexpr platform::Window* CZelvarApp::*slot = &CZelvarApp::m_pChranickyPanel;
  static constexpr int columns = CHRANICKY_COLUMN_COUNT;
  static constexpr int textColumn = CHRANICKY_COL_TEXT;
  static constexpr int numberColumn = CHRANICKY_COL_LENGTH;
  static constexpr int deleteColumn = CHRANICKY_COL_DELETE;
  static constexpr int eyeColumn = CHRANICKY_COL_EYE;
  static constexpr EqualAdd equal = EqualAdd::Asks;
  static constexpr bool eyeSwitch = true;
  static constexpr bool clipboard = true;
  // The station cell onto a taken station: this message (of 10.000), or none.
  static constexpr const char* taken = "Staničení 10.000 je již použito.";
  static CArray<Record>& List(SKLADBA_STOKY_SCHEMA& s) { return *s.sleeves; }
  static void Input(CChranickyForm& p, const std::string& station, const std::string& text) {
    p.m_stationInput = station;
    p.m_text = text;
  }
  static void FlagForAll(CChranickyForm& p, bool on) {
    p.m_flag = on;
    p.OnSetFlagForAll();
  }
  static char16_t FlagOf(const Record& r) { return r.tableMark; }
};

}  // namespace annotation_test
