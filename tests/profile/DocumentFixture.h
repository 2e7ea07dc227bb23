// The profile view with a document of its own and a temporary project folder: what the tests of
// the project-file commands start from.
#pragma once

#include "FixtureProfile.h"
#include "app/ZelvarDoc.h"

namespace profile_test {

class DocumentTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    platform::SetFixedText(theApp.m_programParams.m_projectFolder, folder.path());
    previousDocument = theApp.m_pDocument;
    theApp.m_pDocument = &doc;
    doc.OnNewDocument();
    host.Clear();
  }
  void TearDown() override {
    theApp.m_pDocument = previousDocument;
    ProfileTest::TearDown();
  }
  CZelvarDoc* previousDocument = nullptr;
  testing_support::TempFolder folder;
  CZelvarDoc doc;
};

}  // namespace profile_test
