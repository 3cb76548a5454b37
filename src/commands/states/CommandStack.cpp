// The command record stack: one record per command state the running command started, a repeat
// of the newest state's kind and code left out.
#include "commands/states/CommandStack.h"

// Turns each accepted push into a heap-held record and keeps the records in the order they came.
// The four public pushes build a local record through Record, add the fields of their own kind and
// hand it to PushRecord, which refuses a repeat or stores a copy. GetAt lends a pointer that the
// stack goes on owning, so Empty ends its life.
void CCommandRecord::Copy(const CCommandRecord& other) {
  kind = other.kind;
  reserved = other.reserved;
  value1 = other.value1;
  value2 = other.value2;
  textArgument = other.textArgument;
  stateCode = other.stateCode;
  promptText = other.promptText;
  promptId = other.promptId;
  option = other.option;
  point1 = other.point1;
  point2 = other.point2;
}

bool CCommandRecord::IsSame(const CCommandRecord& other) const {
  return kind == other.kind && stateCode == other.stateCode;
}

int CCommandStack::PushRecord(const CCommandRecord& record) {
  // The comparison covers the newest record alone and looks at nothing but kind and state code:
  // state 164 pushed twice as a prompt id gives -1 the second time, even with another prompt id or
  // point. States 163, 164, 163 give 0, 1, 2. The empty test comes first because back() on an
  // empty vector is undefined.
  if (!records_.empty() && records_.back()->IsSame(record)) return -1;
  auto added = std::make_unique<CCommandRecord>();
  added->Copy(record);
  records_.push_back(std::move(added));
  return static_cast<int>(records_.size()) - 1;
}

namespace {

// The fields every start routine hands over.
CCommandRecord Record(int kind, int stateCode, int option, const CPunto2D& point1) {
  CCommandRecord r;
  r.kind = kind;
  r.stateCode = stateCode;
  r.option = option;
  r.point1 = point1;
  return r;
}

}  // namespace

int CCommandStack::Push(int stateCode, const std::string& promptText, int option, const CPunto2D& point1,
                        const CPunto2D& point2) {
  (void)point2;  // the ready prompt's start routine takes it and keeps nothing of it
  CCommandRecord r = Record(CCommandRecord::kReadyPrompt, stateCode, option, point1);
  r.promptText = promptText;
  return PushRecord(r);
}

int CCommandStack::PushPrompt(int stateCode, int promptId, int option, const CPunto2D& point1, const CPunto2D& point2) {
  CCommandRecord r = Record(CCommandRecord::kPromptId, stateCode, option, point1);
  r.promptId = promptId;
  r.point2 = point2;
  return PushRecord(r);
}

int CCommandStack::PushPromptFormat(int stateCode, int promptId, int option, const CPunto2D& point1,
                                    const CPunto2D& point2, int value1, int value2) {
  CCommandRecord r = Record(CCommandRecord::kPromptFormat, stateCode, option, point1);
  r.promptId = promptId;
  r.point2 = point2;
  r.value1 = value1;
  r.value2 = value2;
  return PushRecord(r);
}

int CCommandStack::PushPromptText(int stateCode, int promptId, int option, const CPunto2D& point1,
                                  const CPunto2D& point2, const std::string& textArgument) {
  CCommandRecord r = Record(CCommandRecord::kPromptText, stateCode, option, point1);
  r.promptId = promptId;
  r.point2 = point2;
  r.textArgument = textArgument;
  return PushRecord(r);
}

const CCommandRecord* CCommandStack::GetAt(int index) const {
  // The sign test comes before the cast, which would turn -1 into a huge index. The -1 of a
  // refused push therefore yields null here.
  if (index < 0 || index >= GetSize()) return nullptr;
  return records_[static_cast<std::size_t>(index)].get();
}
