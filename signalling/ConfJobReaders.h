// How each web-service job reads its reply: pure functions of the parsed reply, so that the
// jobs and the fuzz targets share them.
#pragma once

#include "IConfJobSink.h"
#include "signalling/ConfJobReply.h"

// Results of the jobs, each in its own range.
enum : INT {
    ConfTicket_NotSent = 9,
    ConfTicket_BadReply = 10,
    ConfTicket_NotAnObject = 11,
    ConfTicket_NoTime = 12,
    ConfTicket_NoRet = 13,
    ConfTicket_RetNotZero = 14,
    ConfTicket_NoUrl = 15,
    ConfTicket_EmptyUrl = 16,
    ConfTicket_OtherUrl = 17,
    ConfJoinTick_EmptyTicket = 21,
    ConfJoinTick_NotSent = 22,
    ConfJoinTick_NoSig = 23,
    ConfJoinTick_SigEmpty = 24,
    ConfJoinTick_JoinRefused = 25,
    ConfJoinTick_JoinFailed = 26,
    ConfVkn_BadReply = 30,
    ConfVkn_NotAnObject = 31,
    ConfVkn_NoName = 34,
    ConfVkn_NotSent = 35,
    ConfUpload_BadReply = 70,
    ConfUpload_NotAnObject = 71,
    ConfUpload_NotSent = 71,
    ConfUpload_EmptyName = 72,
    ConfMemberName_NotSent = 80,
    ConfMemberName_NotAnObject = 81,
    ConfMemberName_BadReply = 82,
    ConfMemberName_EmptyName = 83,
    ConfHr_NotSent = 90,
    ConfHr_NotAnObject = 91,
    ConfHr_BadReply = 92,
};

// Task flags of a member name reply without "stask".
constexpr DWORD kConfDefaultMemberTaskFlags = 8;

// A discussion's ticket from the root's "v_time", "r" and "url": the ticket is what follows
// "<short-link host>/" at index 7 of the address (right after "http://").
VPCConfJobResult ReadDiscTicketReply(const ConfJobReply& reply, const CJMStringW& shortLinkHost, CJMStringW& ticket);
// "confidshort" and "pstnappid" of "result" (decimal texts); what cannot be read stays.
void ReadConfIdReply(const ConfJobReply& reply, ULONGLONG& u64ConfId, ULONGLONG& u64PstnAppId);

struct ConfHrInfoReply {
    CJMStringW nameCard;
    DWORD dwSenderUin = 0;
    CJMStringW senderName;
    CJMStringW header;     // the address of the sender's image
    CJMStringW headerMd5;
};
VPCConfJobResult ReadHrConfInfoReply(const ConfJobReply& reply, ConfHrInfoReply& info);
// "name" and, only with a name, "stask" (else the flags stay as they are).
VPCConfJobResult ReadMemberNameReply(const ConfJobReply& reply, CJMStringW& name, DWORD& dwTaskFlags);
VPCConfJobResult ReadVknNameReply(const ConfJobReply& reply, CJMStringW& name);
VPCConfJobResult ReadUploadMemberNameReply(const ConfJobReply& reply);
