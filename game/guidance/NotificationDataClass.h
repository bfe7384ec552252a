#pragma once

#include <string>

#include "engine/scene/FieldTraits.h"

namespace Generic {

// One notification text of the scene's list.
struct NotificationDataClass {
  int notificationCode = 0;
  std::string notify_string;

  static void describe(engine::RecordDescriber<NotificationDataClass>& d) {
    d.field("notificationCode", &NotificationDataClass::notificationCode)
        .field("notify_string", &NotificationDataClass::notify_string);
  }
};

}  // namespace Generic
