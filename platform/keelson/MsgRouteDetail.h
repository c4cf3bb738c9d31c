// Inside the contact library: the pieces of the message-routing world that its reset empties.
#pragma once

namespace keelson::detail {

void ResetContactState();
void ResetGroupInfo();
void ResetMsgSettingServices();
void ResetCscConfig();
// The own account's status (Util::Contact::GetStatus of the own account unless set apart).
DWORD SelfStatus();

}  // namespace keelson::detail
