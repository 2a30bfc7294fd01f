// objList: the one list of everything in the scene, and the passes the frame makes over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "objects/object.h"

class C_kikuo;

class ObjList {
 public:
  ObjList() = default;
  ObjList(const ObjList&) = delete;
  ObjList& operator=(const ObjList&) = delete;
  ~ObjList();

  void addFront(C_obj* obj);
  void addBack(C_obj* obj);
  // The first object in list order whose name is exactly `name`, or null.
  C_obj* findObject(const std::string& name) const;

  // Stable sorts (merge sort on the links): ties keep their list order.
  void sortByOrder();  // smallest order first
  void sortByDepth();  // largest depth first: the furthest back is drawn first

  // Visits every object in list order. The walk re-reads the shared cursor's successor after
  // each visit, so an object appended during the walk is visited in the same walk while one
  // added at the front waits for the next. Nodes are only ever unlinked by reap and teardown,
  // which run outside any walk. Walks may nest.
  void forEach(const std::function<void(C_obj*)>& visit);

  // Dying objects become dead; dead objects are unlinked and destroyed.
  void reap();
  // Scene teardown: the permanent objects (the tile map and the background) are unlinked but
  // kept, the last fade-out in list order survives alone in the list, everything else is
  // destroyed.
  void teardown();
  // Destroys everything except the permanent objects (end of the program, tests).
  void clear();

  size_t size() const { return size_; }
  // Grows whenever an object is added or removed or the order changes: a reader that keeps a
  // filtered copy of the list knows when to make it again.
  uint64_t changes() const { return changes_; }
  C_obj* front() const { return head_ ? head_->obj : nullptr; }

 private:
  struct Node {
    C_obj* obj;
    Node* prev;
    Node* next;
  };
  // Stable sort by an int key of each object (read once an object, before sorting), keys
  // compared by `less`.
  template <class Key, class Less>
  void stableSort(Key key, Less less);
  void unlink(Node* n);
  static bool permanent(const C_obj* obj);

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* cursor_ = nullptr;
  size_t size_ = 0;
  uint64_t changes_ = 0;
  std::vector<std::pair<int, Node*>> sortBuffer_, sortScratch_;
  std::vector<int> sortKeys_;
  std::vector<uint32_t> sortStarts_;
  std::vector<uint8_t> sortBuckets_;
  static constexpr size_t kCountingSortKeys = 32;
};

extern ObjList objList;
// The heroine: the one way to reach her. Set when she is created, cleared when she is destroyed
// (the reap a frame after her death) and at teardown, so it is null or a valid object; while she
// is dying it still points at her, and live() tells. Nobody keeps a pointer of their own.
extern C_kikuo* player;
