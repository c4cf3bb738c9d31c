#include "base/VideoMemberName.h"

#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"

namespace {
constexpr INT kChatGroup = 1;
constexpr INT kChatDiscussion = 3;
}  // namespace

CJMStringW GetVideoMemberName(DWORD dwChatUin, INT nChatType, DWORD dwUin) {
    CJMStringW strName;
    if (nChatType == kChatGroup)
        strName = Util::Group::GetGroupMemShowName(dwChatUin, dwUin);
    else if (nChatType == kChatDiscussion)
        strName = Util::Group::GetDiscussMemShowName(dwChatUin, dwUin);
    if (strName.IsEmpty()) strName = Util::Contact::GetContactShowName(dwUin);
    if (strName.IsEmpty()) strName = Util::Contact::GetNickname(dwUin);
    if (strName.IsEmpty()) strName.Format(L"%lu", dwUin);
    return strName;
}
