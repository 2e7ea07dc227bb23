// The spreadsheet exports of the annotation panels read back by readers we did not write: the
// sleeves (station, DN, length, description, kind) and the cadastral areas, parcels and surfaces
// (station, text), in Excel 2.1 (also under an upper-case ".XLS") and in SYLK (Gnumeric; SYLK
// names no code page and LibreOffice reads its Czech letters in another); an empty list
// gives the header row alone, and a short legend empty headers.
#include <gtest/gtest.h>

#include "AnnotationCases.h"
#include "panels/objects/PointPanelSupport.h"
#include "support/Readers.h"

namespace {

using point_test::ExpectReadBack;
using testing_support::TempFolder;

// A panel's logic with a legend of named lines and a folder for its files.
template <class Panel, platform::Window* CZelvarApp::*Slot, int Columns>
class ExportTest : public point_test::PointPanelTest<Panel, Slot, Columns> {
 protected:
  void SetUp() override {
    point_test::PointPanelTest<Panel, Slot, Columns>::SetUp();
    theApp.m_legendTexts.assign(100, "");
    const char* captions[] = {"Katastr", "Parcela", "Povrch", "Staničení", "DN", "Délka", "Popis", "Druh"};
    const std::size_t lines[] = {28, 29, 30, 56, 59, 60, 61, 62};
    for (std::size_t i = 0; i < 8; ++i) theApp.m_legendTexts[lines[i]] = captions[i];
    this->Use({fixtures::Sewer("Hlavní")});
  }
  void TearDown() override {
    theApp.m_legendTexts.clear();
    point_test::PointPanelTest<Panel, Slot, Columns>::TearDown();
  }
  TempFolder folder;
};

class SleevesExport : public ExportTest<CChranickyForm, &CZelvarApp::m_pChranickyPanel, CHRANICKY_COLUMN_COUNT> {};

TEST_F(SleevesExport, BothFormatsReadBack) {
  const std::string empty = folder / "prazdne.xls";
  hostMessages.files = {empty};
  panel.OnExportXls();
  ExpectReadBack(empty, {"xlrd", "libreoffice"}, {{"Staničení", "DN", "Délka", "Popis", "Druh"}});

  auto add = [&](const char* station, const char* dn, const char* length, const char* text, bool sleeve) {
    panel.m_stationInput = station;
    panel.m_dn = dn;
    panel.m_length = length;
    panel.m_text = text;
    panel.m_kindSleeve = sleeve;
    panel.OnAdd();
  };
  add("12,5", "300", "6", "ocel 300/6", true);
  add("40", "", "", "protlak pod silnicí", false);
  const std::string xls = folder / "chranicky.XLS", slk = folder / "chranicky.slk";
  hostMessages.files = {xls, slk};
  panel.OnExportXls();
  panel.OnExportXls();
  const std::vector<std::vector<std::string>> expected = {
      {"Staničení", "DN", "Délka", "Popis", "Druh"},
      {"12.5", "300", "6", "ocel 300/6", "C"},
      {"40", "0", "0", "protlak pod silnicí", "P"},
  };
  ExpectReadBack(xls, {"xlrd", "libreoffice"}, expected);
  // SYLK names no code page: LibreOffice guesses another for the Czech letters, which are
  // checked in the bytes (Windows-1250).
  ExpectReadBack(slk, {"gnumeric"}, expected, {1, 2});
  EXPECT_NE(testing_support::ReadFileBytes(slk).find("K\"protlak pod silnic\xED\""), std::string::npos);
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{});
}

template <class P, platform::Window* CZelvarApp::*Slot>
class BandExport : public ExportTest<P, Slot, KATASTRY_COLUMN_COUNT> {
 protected:
  // Two entries added out of order, written in both forms and read back under `header`.
  void ReadsBack(const char* header) {
    for (const char* station : {"80", "30,5"}) {
      this->panel.m_stationInput = station;
      this->panel.m_text = std::string(station) == "80" ? "Dolní Ves" : "Horní Ves";
      this->panel.OnAdd();
    }
    const std::string xls = this->folder / "pasmo.xls", slk = this->folder / "pasmo.slk";
    this->hostMessages.files = {xls, slk};
    this->panel.OnExportXls();
    this->panel.OnExportXls();
    const std::vector<std::vector<std::string>> expected = {
        {"Staničení", header}, {"30.5", "Horní Ves"}, {"80", "Dolní Ves"}};
    ExpectReadBack(xls, {"xlrd", "libreoffice"}, expected);
    ExpectReadBack(slk, {"gnumeric"}, expected, {1, 2});
    EXPECT_NE(testing_support::ReadFileBytes(slk).find("K\"Horn\xED Ves\""), std::string::npos);
  }
};

class CadastreExport : public BandExport<CKatastryForm, &CZelvarApp::m_pKatastryPanel> {};
class ParcelExport : public BandExport<CParcelyForm, &CZelvarApp::m_pParcelyPanel> {};
class SurfaceExport : public BandExport<CPovrchyForm, &CZelvarApp::m_pPovrchyPanel> {};

TEST_F(CadastreExport, BothFormatsReadBack) { ReadsBack("Katastr"); }
TEST_F(ParcelExport, BothFormatsReadBack) { ReadsBack("Parcela"); }
TEST_F(SurfaceExport, BothFormatsReadBack) { ReadsBack("Povrch"); }

TEST_F(CadastreExport, AShortLegendLeavesTheHeadersEmpty) {
  theApp.m_legendTexts.assign(29, "x");
  const std::string xls = folder / "kratka.xls";
  hostMessages.files = {xls};
  panel.OnExportXls();
  ExpectReadBack(xls, {"xlrd"}, {{"", "x"}});
}

}  // namespace
