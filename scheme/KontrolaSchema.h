// The consistency check of the sewer tree, run in the background after every change of the
// data: every sewer but the root must have a parent and join an object the parent has, no
// sewer may lead into itself, and every sewer's first object must lie in the cell of the object
// it joins. Each test that finds sewers shows one warning with their names and indexes; the
// tests change nothing. While the scheme window is closed the check also lays the scheme out
// (in the vertical orientation with the tree repair, which removes broken sewers).
//
// How it stays apart from the user-interface thread: the profile view asks for a check after
// every rebuild (Start); when none runs, the request is taken and, once the message being
// handled is done (so that an open scheme has laid the change out), a light snapshot of the
// tree is taken on the user-interface thread. The background thread lays out and tests the
// snapshot only. Its results come back to the user-interface thread, which writes them into
// the model when the tree is still the one of the snapshot (otherwise the check runs again on
// the tree as it is now) and then shows the warnings. The check counts as running from the
// request to the last warning, so only one runs at a time.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "scheme/SchemeLayout.h"

class CKontrolaSchema {
 public:
  // After a rebuild of the profile (user-interface thread): starts a check unless one runs.
  static void Start();
  // The program ends: a running check is waited for and dropped.
  static void Shutdown();

  // The four tests on a tree; one message for each test that found sewers. Reads only.
  static std::vector<SchemeMessage> CheckSewerTree(const SchemeTree& tree);

  // The job on the background thread: the layout of the snapshot (when the scheme window was
  // closed) and the tests. Returns 0.
  int InitInstance();

 private:
  CKontrolaSchema() = default;
  // User-interface thread: the snapshot is taken and the background thread started.
  void Launch();
  // User-interface thread: the results are written into the model and the warnings shown.
  void Finish();

  uint64_t m_id = 0;
  std::thread m_thread;
  SchemeTree m_snapshot;      // the tree as it was taken
  SchemeTree m_tree;          // the tree the job lays out and tests
  SchemeSettings m_settings;
  bool m_schemeOpen = false;
  SchemeLayoutReport m_report;
  std::vector<SchemeMessage> m_messages;
};

// The running check (from the request to its last warning), or null.
extern CKontrolaSchema* g_pCheckThread;
