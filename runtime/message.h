// The message object: what an opener hands a window it opens (StringParm, DoubleParm,
// PowerObjectParm) and what a response window replies. The reply flag tells a reply from a
// close through the control menu: opening a response window clears it, CloseWithReturn sets
// it, and it is the closing window's own (a reply of a dialog opened from it does not
// count); StringParm itself keeps what it held when a window closes without a reply.
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "runtime/object.h"

namespace rt {

class Message : public Object {
 public:
  Message();

  base::Str StringParm;
  double DoubleParm = 0;
  // A record passed by value is held by the message itself; any other object is a
  // reference to the sender's.
  Object* PowerObjectParm = nullptr;
  // The answer an event hands back to the runtime.
  int32_t ReturnValue = 0;

  template <typename T>
  T* PowerObjectParmAs() const {
    return dynamic_cast<T*>(PowerObjectParm);
  }
  void set_record(std::shared_ptr<Object> record) {
    held_ = std::move(record);
    PowerObjectParm = held_.get();
  }
  void set_reference(Object* object) {
    held_.reset();
    PowerObjectParm = object;
  }

  // Whether the last response window opened replied through CloseWithReturn.
  bool ReplySet() const { return reply_set_; }
  void set_reply(bool set) { reply_set_ = set; }

 private:
  std::shared_ptr<Object> held_;
  bool reply_set_ = false;
};

// The one message object.
extern Message message;

}  // namespace rt
