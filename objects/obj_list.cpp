#include "objects/obj_list.h"

#include <algorithm>
#include <vector>

ObjList objList;
C_kikuo* player = nullptr;

ObjList::~ObjList() { clear(); }

bool ObjList::permanent(const C_obj* obj) { return obj->is(ObjKind::TileMap) || obj->is(ObjKind::Background); }

void ObjList::addFront(C_obj* obj) {
  if (!obj) return;
  Node* n = new Node{obj, nullptr, head_};
  if (head_) head_->prev = n;
  else tail_ = n;
  head_ = n;
  ++size_;
  ++changes_;
}

void ObjList::addBack(C_obj* obj) {
  if (!obj) return;
  Node* n = new Node{obj, tail_, nullptr};
  if (tail_) tail_->next = n;
  else head_ = n;
  tail_ = n;
  ++size_;
  ++changes_;
}

C_obj* ObjList::findObject(const std::string& name) const {
  for (Node* n = head_; n; n = n->next)
    if (n->obj->name == name) return n->obj;
  return nullptr;
}

template <class Key, class Less>
void ObjList::stableSort(Key key, Less less) {
  // Each object's key is read once and sorted beside its node, so the comparisons of a crowd of
  // objects do not chase a pointer each into the heap.
  std::vector<std::pair<int, Node*>>& keyed = sortBuffer_;  // kept between sorts: two a frame, every frame
  keyed.clear();
  for (Node* n = head_; n; n = n->next) keyed.emplace_back(key(n->obj), n);
  const auto byKey = [&](const auto& a, const auto& b) { return less(a.first, b.first); };
  // Already in order (nothing moved since the last sort by this key): the links stay, and so
  // does every copy a reader keeps of the list, as the order has not changed.
  if (std::is_sorted(keyed.begin(), keyed.end(), byKey)) return;
  // The list holds few distinct keys (a handful of depths, fewer update orders), so a stable
  // counting sort by key does it in two passes, in buffers kept between frames; a list of many
  // keys (a test's) falls back to a merge sort.
  std::vector<int>& distinct = sortKeys_;
  distinct.clear();
  for (size_t i = 0; i < keyed.size() && distinct.size() <= kCountingSortKeys; ++i) {
    const int k = keyed[i].first;
    if ((i > 0 && keyed[i - 1].first == k) || std::find(distinct.begin(), distinct.end(), k) != distinct.end()) continue;
    distinct.push_back(k);
  }
  if (distinct.size() > kCountingSortKeys) {
    std::stable_sort(keyed.begin(), keyed.end(), byKey);
  } else {
    std::sort(distinct.begin(), distinct.end(), less);
    std::vector<uint32_t>& start = sortStarts_;
    std::vector<uint8_t>& bucket = sortBuckets_;
    start.assign(distinct.size() + 1, 0);
    bucket.resize(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
      bucket[i] = uint8_t(std::lower_bound(distinct.begin(), distinct.end(), keyed[i].first, less) - distinct.begin());
      ++start[bucket[i] + 1u];
    }
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    std::vector<std::pair<int, Node*>>& out = sortScratch_;
    out.resize(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) out[start[bucket[i]]++] = keyed[i];
    keyed.swap(out);
  }
  ++changes_;
  head_ = tail_ = nullptr;
  for (const auto& [k, n] : keyed) {
    n->prev = tail_;
    n->next = nullptr;
    if (tail_) tail_->next = n;
    else head_ = n;
    tail_ = n;
  }
}

void ObjList::sortByOrder() {
  stableSort([](const C_obj* o) { return o->order; }, [](int a, int b) { return a < b; });
}

void ObjList::sortByDepth() {
  stableSort([](const C_obj* o) { return o->depth; }, [](int a, int b) { return a > b; });
}

void ObjList::forEach(const std::function<void(C_obj*)>& visit) {
  // A walk started from inside another walk (an object scanning the list in its update) puts the
  // outer walk's cursor back when it ends, so the outer walk goes on from its own node.
  Node* const outer = cursor_;
  for (cursor_ = head_; cursor_; cursor_ = cursor_->next) visit(cursor_->obj);
  cursor_ = outer;
}

void ObjList::unlink(Node* n) {
  if (n->prev) n->prev->next = n->next;
  else head_ = n->next;
  if (n->next) n->next->prev = n->prev;
  else tail_ = n->prev;
  --size_;
  ++changes_;
  delete n;
}

void ObjList::reap() {
  // An object becomes dead one reap after it started dying, so anything that still held a
  // pointer to it during that frame saw a valid object.
  for (Node* n = head_; n;) {
    Node* next = n->next;
    if (n->obj->state == kDead) {
      C_obj* obj = n->obj;
      unlink(n);
      delete obj;
    } else if (n->obj->state == kDying) {
      n->obj->state = kDead;
    }
    n = next;
  }
}

void ObjList::teardown() {
  // The fade-out survives teardown so it can finish covering the screen and fade the next
  // scene in. If several are listed, the last one carries over and the others go.
  C_obj* carried = nullptr;
  for (Node* n = head_; n; n = n->next)
    if (n->obj->is(ObjKind::FadeOut)) carried = n->obj;
  for (Node* n = head_; n;) {
    Node* next = n->next;
    C_obj* obj = n->obj;
    unlink(n);
    if (obj != carried && !permanent(obj)) delete obj;
    n = next;
  }
  if (carried) addBack(carried);
}

void ObjList::clear() {
  for (Node* n = head_; n;) {
    Node* next = n->next;
    C_obj* obj = n->obj;
    unlink(n);
    if (!permanent(obj)) delete obj;
    n = next;
  }
}
