// CCommandStack: the records of the command states a view's running command has started, oldest
// first. The command interpreter's start routines push one record per state with its prompt; the
// command's end empties the stack. A record of the same kind and state as the newest is not pushed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "drawing/values/PointList.h"

class CCommandRecord {
 public:
  enum Kind : int {
    kNone = -1,
    kReadyPrompt = 0,   // a ready prompt text
    kPromptId = 1,      // a prompt by string id
    kPromptFormat = 3,  // a prompt by format id with two values
    kPromptText = 4,    // a prompt by string id with a text argument
  };

  // Copies everything but the spare point.
  void Copy(const CCommandRecord& other);
  // Same kind and same state code.
  bool IsSame(const CCommandRecord& other) const;

  int kind = kNone;
  int reserved = 0;
  int value1 = 0;
  int value2 = 0;
  std::string textArgument;
  CPunto2D sparePoint;  // never filled by the pushes, never copied
  int stateCode = 0;
  std::string promptText;
  int promptId = 0;
  int option = 0;
  CPunto2D point1;
  CPunto2D point2;
};

class CCommandStack {
 public:
  // Each push returns the index of the new record, or -1 when the newest record is the same.
  // A ready prompt: point 2 is taken and not stored.
  int Push(int stateCode, const std::string& promptText, int option, const CPunto2D& point1, const CPunto2D& point2);
  int PushPrompt(int stateCode, int promptId, int option, const CPunto2D& point1, const CPunto2D& point2);
  int PushPromptFormat(int stateCode, int promptId, int option, const CPunto2D& point1, const CPunto2D& point2,
                       int value1, int value2);
  int PushPromptText(int stateCode, int promptId, int option, const CPunto2D& point1, const CPunto2D& point2,
                     const std::string& textArgument);
  // Deletes every record.
  void Empty() { records_.clear(); }

  int GetSize() const { return static_cast<int>(records_.size()); }
  // The record at index, or null outside the stack.
  const CCommandRecord* GetAt(int index) const;

 private:
  int PushRecord(const CCommandRecord& record);

  std::vector<std::unique_ptr<CCommandRecord>> records_;
};
