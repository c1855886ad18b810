// The one message object of the process.
#include "runtime/message.h"

namespace rt {

Message::Message() { set_class_name("message"); }

Message message;

}  // namespace rt
