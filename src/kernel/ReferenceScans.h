// Test switch of the kernel's indexed searches (the nearest-point index of offsets and the end hash
// of chaining and regrouping): when true they answer by the plain scans they replace, which are
// the reference the tests hold the fast answers to. Never set by the program.
#pragma once

extern bool g_vessaReferenceScans;

// Sets the switch for the life of the scope and puts the old value back (tests).
class VessaReferenceScansScope {
 public:
  explicit VessaReferenceScansScope(bool on) : saved_(g_vessaReferenceScans) { g_vessaReferenceScans = on; }
  ~VessaReferenceScansScope() { g_vessaReferenceScans = saved_; }
  VessaReferenceScansScope(const VessaReferenceScansScope&) = delete;
  VessaReferenceScansScope& operator=(const VessaReferenceScansScope&) = delete;

 private:
  bool saved_;
};
