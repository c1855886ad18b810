// The root of every runtime object: its class name, its display peer and its liveness.
// An object is live from construction until it is destroyed or closed; IsValid() asks
// exactly that, so a reference that outlived its window answers false rather than crashing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/peer.h"

namespace rt {

// The runtime class an object is made from, whatever class a script derived from it: a tab
// page is a user object too, and a script's DataWindow control is still a DataWindow. The
// display chooses an object's peer by it. Every runtime class that has a peer answers its own.
enum class ObjectType : uint8_t {
  NonVisual,
  Window,
  Menu,
  CheckBox,
  CommandButton,
  DataWindow,
  DropDownListBox,
  EditMask,
  GroupBox,
  ListView,
  MdiClient,
  MultiLineEdit,
  Picture,
  RadioButton,
  SingleLineEdit,
  StaticText,
  Tab,
  TabPage,
  TreeView,
  UserObject,
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The class name the object was created as ("w_lrxlh", "commandbutton"); lower case for
  // runtime classes, as scripts compare it.
  const std::string& ClassName() const { return class_name_; }
  void set_class_name(std::string name) { class_name_ = std::move(name); }
  virtual ObjectType object_type() const { return ObjectType::NonVisual; }

  Peer* peer() const { return peer_.get(); }
  void set_peer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }
  // Tells the peer, if there is one, what changed; a change of items, of an item's state or
  // of the selection waits while an ItemBatch of the object lives.
  void notify(Property property, int64_t detail = -1) const {
    if (!peer_) return;
    if (batches_ > 0 && (property == Property::Items || property == Property::State ||
                         property == Property::Selection)) {
      items_held_ = true;
      return;
    }
    peer_->changed(property, detail);
  }
  void drop_peer();

  // False once the object is closed or destroyed.
  bool live() const;
  // The runtime's, when it closes the object: from now on IsValid answers false.
  void mark_dead();

 private:
  friend class ItemBatch;
  std::string class_name_;
  std::unique_ptr<Peer> peer_;
  mutable int batches_ = 0;
  mutable bool items_held_ = false;
};

// A fill of many items (a tree, a list) shown in one rebuild: while it lives, the object's
// peer is told nothing of its items, their states (expanded, collapsed) or its selection;
// when the last batch of the object ends, the peer hears once that all its items changed,
// and shows them, their states and the selection afresh. Everything else reaches the peer
// at once as always. Nothing is told when nothing was held.
class ItemBatch {
 public:
  explicit ItemBatch(const Object& object) : o_(object) { ++o_.batches_; }
  ~ItemBatch() {
    if (--o_.batches_ > 0 || !o_.items_held_) return;
    o_.items_held_ = false;
    o_.notify(Property::Items);
  }
  ItemBatch(const ItemBatch&) = delete;
  ItemBatch& operator=(const ItemBatch&) = delete;

 private:
  const Object& o_;
};

// True for a live object; false for null and for an object that was closed or destroyed.
bool IsValid(const Object* object);
inline bool IsValid(const Object& object) { return IsValid(&object); }

// A structure passed by value through the message object (OpenWithParm with a record).
// Copying copies the fields; the copy is a live object of its own.
class Structure : public Object {
 public:
  Structure() = default;
  Structure(const Structure&) : Object() {}
  Structure& operator=(const Structure&) { return *this; }
};

}  // namespace rt
