// Inside the contact library: the pieces of the message-routing world that its reset empties.
#pragma once

namespace keelson::detail {

void ResetContactState();
void ResetGroupInfo();
void ResetMsgSettingServices();
void ResetCscConfig();

}  // namespace keelson::detail
