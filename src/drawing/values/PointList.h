// The 2-D point record CPunto2D and the owning point list CPointList that airfoils, splines,
// grips, dash lists and element vertices pass around, with its cached dense resampling for
// y-at-x queries, its stream and INI forms and a few shared geometric services.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFile;
class IIniFile;

struct CPunto2D {
  double x = 0.0;
  double y = 0.0;
  std::uint8_t flag = 1;       // 1 when created; users give it their own meaning
  std::int32_t tag = 0;        // user word
  std::uint8_t spare[8] = {};  // carried along on copies, never interpreted
};

class CPointList {
 public:
  CPointList() = default;
  CPointList(const CPointList& other);
  CPointList& operator=(const CPointList& other);
  CPointList(CPointList&&) noexcept = default;
  CPointList& operator=(CPointList&&) noexcept = default;
  ~CPointList() = default;

  int GetSize() const { return static_cast<int>(points_.size()); }
  bool IsEmpty() const { return points_.empty(); }
  // The record at index, or null outside the list.
  CPunto2D* GetAt(int index) const;
  CPunto2D* operator[](int index) const { return GetAt(index); }

  // Changes; each first drops the cache list.
  int Add(const CPunto2D& record);
  void InsertAt(int index, const CPunto2D& record);
  int AddXY(double x, double y, std::uint8_t flag);
  int AddXYTag(double x, double y, std::int32_t tag);
  void InsertXY(int index, double x, double y, std::uint8_t flag);
  void RemoveAt(int index);
  void RemoveAll();
  // Room for more records without the list growing in steps.
  void Reserve(int more) { points_.reserve(points_.size() + static_cast<std::size_t>(more > 0 ? more : 0)); }
  void AppendList(const CPointList& other, int keep);
  void DropCache() { cache_.reset(); }
  const CPointList* Cache() const { return cache_.get(); }

  // 0 for an empty list (out untouched), else 1 with the nearest record copied to out.
  int FindNearest(const CPunto2D& point, CPunto2D& out) const;
  // The record with the smallest (largest) y, the first of equals; null for an empty list.
  CPunto2D* FindLowestY() const;
  CPunto2D* FindHighestY() const;
  // Removes each point closer than distance to the point kept before it.
  void RemoveCloserThan(double distance);
  // Thins a long list towards k points, keeping the first points and the last four.
  void Decimate(int k);
  void SortByX(int ascending);
  void SortByDistance(const CPunto2D& point, int ascending);

  // y at x on the smooth curve through the points (dense resampling, cached); rebuild non-zero
  // drops the cache first. Needs two points; with fewer it interpolates the list itself (0 when empty).
  double YAtX(double x, int rebuild);
  void BuildCache(int target);
  // y at x by linear interpolation between the points, taken as ordered by ascending x; 0 when empty.
  double InterpolateYAtX(double x) const;
  // Half the sum of y_i*x_(i+1) - x_i*y_(i+1) around the closed polygon: negative counter-clockwise.
  double SignedArea() const;

  // Stream form: int32 count, then x and y of each point as doubles.
  int Write(CFile& f) const;
  // 1 when read; 0, list empty, when the count is negative, implausible or more than the data
  // holds, or the data ends early.
  int Read(CFile& f);
  // 0 (list empty) when the stored count is above kMaxIniPoints.
  int LoadFromIni(IIniFile& ini, const std::string& section, const std::string& prefix);
  void SaveToIni(IIniFile& ini, const std::string& section, const std::string& prefix) const;

  static constexpr int kMaxIniPoints = 1'000'000;

 private:
  template <typename Key>
  void GapSort(Key key, int ascending);
  void RemoveRecord(int index) { points_.erase(points_.begin() + index); }

  std::vector<std::unique_ptr<CPunto2D>> points_;
  std::unique_ptr<CPointList> cache_;
};
