// Random sequences of the scheme's editing commands, as a user clicks and answers them: sewers
// added from the left, the right or straight on (the dialog's side sometimes changed), renamed
// and given another side, objects inserted before and after, edited and removed, sewers
// re-attached in move mode and removed, undo and redo. After every step it checks what must hold
// whatever the user did:
//   - the model is a sound tree (every sewer but the root joins an existing object of another
//     sewer, no cycle, a straight sewer continues its parent's last object and is its only
//     straight continuation, no sewer joins a joined sewer's first object, stations ascend
//     along every sewer, no manhole takes more than four side sewers);
//   - the command changed the model in exactly one undo step that marked the project modified,
//     or changed nothing and took no step;
//   - Save then Open gives back the same model, and a second save the same bytes;
//   - the scheme's layout in both orientations removes nothing and says nothing, and the
//     scheme's consistency check finds nothing in it (no lost parent or parent object, no sewer
//     leading into itself, none floating); the program's orientation is laid out into the
//     model, as the scheme window does after every change;
//   - the checks added by the caller.
// Used by the suite (a few thousand steps) and by the soak benchmark (many more). It needs no
// test framework: a failure is a text.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Model.h"
#include "scheme/SchemeLayout.h"

class CZelvarDoc;

namespace testing_support {

class SchemeEditingSoak {
 public:
  // A model of its own in theApp (the network given, or the sample network), a document with
  // its undo ring, and a host that answers questions at random; all restored on destruction.
  explicit SchemeEditingSoak(unsigned seed, SewerArray start = {});
  ~SchemeEditingSoak();
  SchemeEditingSoak(const SchemeEditingSoak&) = delete;
  SchemeEditingSoak& operator=(const SchemeEditingSoak&) = delete;

  // One random step and the checks after it; empty when every check held, else what failed.
  std::string Step();
  // A real save to a file and open of it, compared with the model (and a second save's bytes).
  std::string SaveAndOpenFiles(const std::string& folder);

  // What the last step did (for the failure message).
  const std::string& LastStep() const { return m_last; }
  // Steps that changed the model, and refusals shown.
  long changes = 0;
  long refusals = 0;
  // Checks of the caller run after every step: empty when fine.
  std::vector<std::function<std::string()>> extraChecks;

  // The tree rules every model the commands make must keep; empty when they hold.
  static std::string CheckTree(const SewerArray& sewers);
  // The scheme's layout of a model in one orientation: it removes no sewer, says nothing, and
  // the scheme's consistency check finds nothing in it.
  static std::string CheckLayout(const SewerArray& sewers, bool horizontal);
  // The scheme's consistency check of a laid-out tree: empty when it finds nothing.
  static std::string CheckedTree(const SchemeTree& tree);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::string m_last;
};

}  // namespace testing_support
