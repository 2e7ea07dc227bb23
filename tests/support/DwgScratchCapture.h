// While one lives, the bound drawing library's Hlavicka and ZavriCRT are wrapped so that the
// scratch file of every drawing is kept (copied when ZavriCRT has turned it into the DWG file).
// A test can then compare what the library was asked to draw with what a reader finds in the
// file:
//
//   DwgScratchCapture capture;
//   view.OnDwg();
//   EXPECT_TRUE(ReadsAsDrawn(SummaryOfScratch(capture.Last()), ReadBackDwg(target)));
#pragma once

#include <string>
#include <vector>

#include "profile/DwgLibrary.h"

namespace testing_support {

class DwgScratchCapture {
 public:
  DwgScratchCapture();  // wraps the binding as it stands (the library must be bound)
  ~DwgScratchCapture();  // puts the binding back
  DwgScratchCapture(const DwgScratchCapture&) = delete;
  DwgScratchCapture& operator=(const DwgScratchCapture&) = delete;

  // The scratch file of every drawing closed so far, in order; the last one (empty when none).
  const std::vector<std::string>& Scratches() const;
  std::string Last() const;

 private:
  DwgBindingState previous_;
};

}  // namespace testing_support
