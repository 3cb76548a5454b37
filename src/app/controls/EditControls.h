// The edit controls of the dialogs: integers, reals, lengths in the user's unit, file and style
// names and a character filter. Each filters what is typed, converts its text to and from a value
// and steps it from the arrow and page keys; the rules are EditLogic's, these widgets only carry
// the text. Range checks, messages and fallbacks stay with the owning dialog.
#pragma once
#include <string>

#include <QLineEdit>

#include "app/controls/EditLogic.h"

// The widest values the number edits are laid out for: five digits and a sign, with two decimals
// for reals and lengths.
inline constexpr const char* kWidestIntegerShown = "-00000";
inline constexpr const char* kWidestNumberShown = "-00000.00";

class CEditBase : public QLineEdit {
  Q_OBJECT

 public:
  app::EditKind Kind() const { return logic_.Kind(); }
  // A number edit never shrinks below the width of kWidestIntegerShown or kWidestNumberShown, so
  // layouts cannot squeeze the values it shows; name edits keep the line edit's own minimum.
  QSize minimumSizeHint() const override;

 signals:
  // A refused character of a name edit or the filter, or a spin that changed nothing.
  void Beeped();
  // A minus sign typed into a positive-only edit was dropped; the text says so (also shown as
  // the edit's tooltip at once).
  void SignRefused(const QString& text);

 protected:
  CEditBase(app::EditKind kind, QWidget* parent);
  // The arrow and page keys step the value and never reach the line edit; typed characters pass
  // the kind's filter. Enter, Tab and Escape are left to the dialog.
  void keyPressEvent(QKeyEvent* event) override;

  // The logic holding the current text (and, for lengths, the user's current unit).
  app::EditLogic& Load() const;
  // Shows the logic's text.
  void Show();
  void Beep();
  // Shift as it is down right now, not as the last event saw it.
  static bool ShiftDownNow();

 private:
  mutable app::EditLogic logic_;
};

// Integers: CEditInteger takes a sign; CEditIntegerPos only digits, and its keys stop at 0 (a pasted
// negative number still reads negative).
class CEditIntegerBase : public CEditBase {
  Q_OBJECT

 public:
  int GetValue() const { return Load().GetInt(); }
  long GetValueLong() const { return Load().GetLong(); }
  void SetValue(int value);
  void SetValueLong(long value);

 protected:
  CEditIntegerBase(app::EditKind kind, QWidget* parent) : CEditBase(kind, parent) {}
};

class CEditInteger : public CEditIntegerBase {
  Q_OBJECT
 public:
  explicit CEditInteger(QWidget* parent = nullptr) : CEditIntegerBase(app::EditKind::Integer, parent) {}
};

class CEditIntegerPos : public CEditIntegerBase {
  Q_OBJECT
 public:
  explicit CEditIntegerPos(QWidget* parent = nullptr) : CEditIntegerBase(app::EditKind::IntegerPos, parent) {}
};

// Reals with remembered decimals (2 until set). CEditNumberPos shows the absolute value.
class CEditNumberBase : public CEditBase {
  Q_OBJECT

 public:
  double GetValue() const { return Load().GetNumber(); }
  void SetValue(double value, int decimals);
  // The buddy up-down control's step: true when the value changed (the dialog updates only then).
  bool Spin(int delta, double step, double largeStep, double minimum, double maximum);

 protected:
  CEditNumberBase(app::EditKind kind, QWidget* parent) : CEditBase(kind, parent) {}
};

class CEditNumber : public CEditNumberBase {
  Q_OBJECT
 public:
  explicit CEditNumber(QWidget* parent = nullptr) : CEditNumberBase(app::EditKind::Number, parent) {}
};

class CEditNumberPos : public CEditNumberBase {
  Q_OBJECT
 public:
  explicit CEditNumberPos(QWidget* parent = nullptr) : CEditNumberBase(app::EditKind::NumberPos, parent) {}
};

// Lengths: millimetres in and out, the user's unit (g_pUnitaMisura) on screen.
class CEditLengthBase : public CEditBase {
  Q_OBJECT

 public:
  double GetValue(bool raw = false) const { return Load().GetLength(raw); }
  void SetValue(double value, int decimals = -1, bool raw = false);

 protected:
  CEditLengthBase(app::EditKind kind, QWidget* parent) : CEditBase(kind, parent) {}
  app::SpinResult SpinLength(int delta, double step, double largeStep, double minimum, double maximum);
};

class CEditLength : public CEditLengthBase {
  Q_OBJECT
 public:
  explicit CEditLength(QWidget* parent = nullptr) : CEditLengthBase(app::EditKind::Length, parent) {}
  // No bounds: always writes and returns true.
  bool Spin(int delta, double step, double largeStep);
};

class CEditLengthPos : public CEditLengthBase {
  Q_OBJECT
 public:
  explicit CEditLengthPos(QWidget* parent = nullptr) : CEditLengthBase(app::EditKind::LengthPos, parent) {}
  bool Spin(int delta, double step, double largeStep, double minimum, double maximum);
};

class CEditFileName : public CEditBase {
  Q_OBJECT
 public:
  explicit CEditFileName(QWidget* parent = nullptr) : CEditBase(app::EditKind::FileName, parent) {}
};

class CEditStyleName : public CEditBase {
  Q_OBJECT
 public:
  explicit CEditStyleName(QWidget* parent = nullptr) : CEditBase(app::EditKind::StyleName, parent) {}
};

// Text limited to an allowed set or kept free of a refused set (8-bit characters).
class CEditCharFilter : public CEditBase {
  Q_OBJECT

 public:
  explicit CEditCharFilter(QWidget* parent = nullptr) : CEditBase(app::EditKind::CharFilter, parent) {}
  void SetRefusedChars(const std::string& chars);
  void SetAllowedChars(const std::string& chars);
};
