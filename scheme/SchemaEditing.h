// The editing commands of the scheme window: growing and pruning the sewer tree (a sewer joined
// to the selected object from the left, from the right or straight on, renamed, given another
// join side, removed with its whole branch), the objects of the selected sewer (a manhole, tank
// or house connection inserted before or after the selected object, renamed, given another kind
// or station, removed) and the move mode that re-attaches the selected sewer to another object
// by dragging.
//
// Adding and renaming go through the two modeless name dialogs: a command fills the exchange
// members of theApp (m_schemeName, m_pSchemeSide, m_pSchemeObjectType, m_schemeStation) and
// opens its dialog; the dialog's OK stores the user's answer back and sends it to the view, whose
// handler checks it here and changes the model. A refused answer keeps the dialog open. The
// selected sewer and object are the ones a click in the scheme chose: the selected-sewer flag and
// that sewer's own selected object index.
//
// Every change of the model is one undo step (which marks the project modified) followed by the
// refresh of every window; a refusal changes nothing.
//
// This is the logic only: the scheme view owns it, forwards its commands, the dialogs' answers
// and (in move mode) the mouse, and answers what it asks through SchemaEditingHost.
#pragma once

#include <string>

#include "app/Model.h"

// What the editing commands ask of the scheme window.
class SchemaEditingHost {
 public:
  virtual ~SchemaEditingHost() = default;
  // The sewer-name and object-name dialogs: created (they open themselves with the exchange
  // members) or, when open, restored; `toTop` brings an open one to the top as well.
  virtual void OpenSewerNameDialog(bool toTop) = 0;
  virtual void OpenObjectNameDialog(bool toTop) = 0;
  // An open dialog to the top (after a refusal it stays open for a correction).
  virtual void SewerNameDialogToTop() = 0;
  virtual void ObjectNameDialogToTop() = 0;
  // The dialog's window destroyed and the dialog deleted.
  virtual void CloseSewerNameDialog() = 0;
  virtual void CloseObjectNameDialog() = 0;
  // The view lays the scheme out again and repaints.
  virtual void UpdateView() = 0;
  // The sewer (and with `object` the object) under the cursor is forgotten after a removal.
  virtual void ForgetHover(bool object) = 0;
  // Status pane 0 shows the text on red for the time given.
  virtual void FlashStatusBar(const std::string& text, int milliseconds) = 0;
  // The cursor of the move mode: 0 the arrow, 1 moving, 2 over the selected sewer's junction
  // object (kinds 0 to 2), 3 over it when its kind is another.
  virtual void SetMoveCursor(int index) = 0;
};

// The refusal texts of the commands.
namespace schema_text {
extern const char* const kFourSewersPerManhole;
extern const char* const kNoStraightOnConnection;
extern const char* const kTwoSewersPerConnection;
extern const char* const kOppositeConnections;
extern const char* const kOneStraightPerSewer;
extern const char* const kStraightOnLastOnly;
extern const char* const kDuplicateSewerName;
extern const char* const kRootOnlyStraight;
extern const char* const kStraightenNotLast;
extern const char* const kStraightAlreadyJoined;
extern const char* const kStationTaken;
extern const char* const kInsertBefore;
extern const char* const kInsertAfter;
extern const char* const kInsertBetween;
extern const char* const kConnectionFirstOnRoot;
extern const char* const kNothingAfterStraightJunction;
extern const char* const kMoveNoTarget;
extern const char* const kMoveTargetFull;
extern const char* const kMoveStraightOnStraight;
extern const char* const kMoveStraightOnLast;
extern const char* const kMoveNoSewerAtSource;
extern const char* const kMoveKindsDiffer;
extern const char* const kMoveIntoOwnBranch;
}  // namespace schema_text

class CSchemaEditing {
 public:
  explicit CSchemaEditing(SchemaEditingHost* host = nullptr) : m_host(host) {}
  void SetHost(SchemaEditingHost* host) { m_host = host; }

  // ---- sewers
  // "Přidat stoku zleva / zprava / rovně": a new sewer on the selected object from that side.
  void OnButtonPridatStokuL() { AddSewer(u'L'); }
  void OnButtonPridatStokuP() { AddSewer(u'P'); }
  void OnButtonPridatStokuR() { AddSewer(0); }
  // Side 0 (straight on), 'L' or 'P': the rules of the selected object's kind, then the
  // sewer-name dialog for a new sewer.
  void AddSewer(char16_t side);
  // "Změnit název stoky": the sewer-name dialog for the selected sewer.
  void OnButtonZmenitNazevStoky();
  // "Vyjmout stoku": the selected sewer (never the root) with its whole branch, one undo step.
  void OnButtonVyjmoutStoku();
  // Removes a sewer with every sewer hanging below it; its parent becomes the selected sewer.
  bool RemoveSewer(const SKLADBA_STOKY_SCHEMA& sewer, int index);
  // UWM_SEWER_NAME_OK and UWM_SEWER_NAME_CLOSED of the sewer-name dialog.
  void OnSewerNameConfirmed();
  void OnSewerNameClosed();

  // The commands' enabling (no message is shown).
  // The selected sewer has a selected object (adding sewers and objects, editing an object).
  static bool OnUpdateNeedsSelectedObject();
  // The selected object is the last object of the selected sewer.
  static bool OnUpdateButtonPridatStokuR();
  static bool OnUpdateButtonZmenitNazevStoky();
  // A sewer other than the root is selected.
  static bool OnUpdateButtonVyjmoutStoku();

  // ---- objects
  // "Přidat šachtu před výběr / za výběr": the object-name dialog for a new object.
  void OnButtonPridatSachtuPred() { PrepareObjectInsert('P'); }
  void OnButtonPridatSachtuZa() { PrepareObjectInsert('Z'); }
  // "Změnit název šachty": the object-name dialog for the selected object.
  void OnButtonZmenitNazevSachty();
  // "Vyjmout šachtu": the selected object, when no sewer joins there and its sewer keeps two.
  void OnButtonVyjmoutSachtu();
  static bool OnUpdateButtonVyjmoutSachtu();
  // UWM_MANHOLE_NAME_OK and UWM_MANHOLE_NAME_CLOSED of the object-name dialog.
  void OnManholeNameConfirmed();
  void OnManholeNameClosed();

  // Whether no object of the sewer but `skip` has a station within 0.001 m of the given one.
  static bool IsObjectStationFree(const SKLADBA_STOKY_SCHEMA& sewer, int skip, double station);
  // Whether a station may take the place of (mode 'N', editing) or go before ('P') or after
  // ('Z') object `index` of the sewer; `message` tells why not.
  static bool CheckManholeStationing(double station, const SKLADBA_STOKY_SCHEMA& sewer, int index, char mode,
                                     std::string& message);

  // ---- move mode
  // "Přesouvá stoky nebo přípojky": the move mode on or off.
  void OnButtonPresun();
  // Enabled: a sewer other than the root is selected; checked while the mode is on.
  static bool OnUpdateButtonPresun() { return OnUpdateButtonVyjmoutStoku(); }
  bool IsMoveModeOn() const { return m_moveMode; }
  // The mouse in move mode, with the sewer and object the hit test found under it (-1 none):
  // the cursor follows the mouse; a drag from the object where the selected sewer joins to
  // another object re-attaches the sewer there. False when the move mode is off (the view's
  // own handling goes on).
  bool OnMoveModeMouseMove(int hoverSewer, int hoverObject);
  bool OnMoveModeButtonDown(int hoverSewer, int hoverObject);
  bool OnMoveModeButtonUp(int targetSewer, int targetObject);
  bool IsDragging() const { return m_dragging; }
  int CursorIndex() const { return m_cursorIndex; }

  // ---- state (the view's members)
  // What the open name dialog is for: "N" a new sewer, "E" the selected sewer; "NP" / "NZ" a
  // new object before / after the selected one, "EN" the selected object.
  char m_nameMode[2] = {0, 0};
  bool m_moveMode = false;
  bool m_dragging = false;
  int m_dragSewer = -1;
  int m_dragObject = -1;
  int m_cursorIndex = 0;
  // The junction, side and kind the add command checked (its notice is not shown twice).
  int m_addSewer = -1;
  int m_addObject = -1;
  char16_t m_addSide = 0;

 private:
  void PrepareObjectInsert(char where);
  // The add rules of a join at (sewer, object) from `side` for a sewer other than `self`: false
  // after the refusal's message; the notice of a second connection sewer only with `notice`.
  static bool CheckJoin(int sewer, int object, char16_t side, int self, bool notice);
  // The side rules of a sewer given another join side in the dialog.
  static bool CheckSideChange(int sewer, const SKLADBA_STOKY_SCHEMA& record, char16_t side);
  // The open name dialog (the object-name one with `objects`) is done: closed, its mode cleared.
  void EndNameDialog(bool objects);
  void EndMove();
  void RefuseMove(const char* text);

  SchemaEditingHost* m_host;
};
