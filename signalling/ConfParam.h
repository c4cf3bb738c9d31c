// The record of one start or join request that came from a link: what the request carried,
// shared by the start and join flows and the feedback job.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

// Bits of CConfParam::stask.
enum EConfTaskFlag : DWORD {
    ConfTask_RenameByLookup = 0x1,  // rename the user to the looked-up account name
    ConfTask_Video = 0x2,           // start with video rather than audio
    ConfTask_Names = 0x4,           // start: upload and fetch names first; join: the "new" signature template
    ConfTask_Candidate = 0x8,       // set: the candidate of an interview; clear: the interviewer
};

// The next number of the process-wide request counter (the first is 2).
DWORD NextConfTaskId();

// Reference-counted with interlocked operations; starts at 0 (hold it in a CJMComPtr).
class CConfParam {
public:
    // Reads the request's bag (texts; a missing key leaves its field empty) and takes the next
    // task id.
    CConfParam(BOOL bStartConf, IJMData* pBag);
    CConfParam(const CConfParam&) = delete;
    CConfParam& operator=(const CConfParam&) = delete;

    ULONG AddRef();
    ULONG Release();

    BOOL HasTaskFlag(DWORD dwFlag) const { return (stask & dwFlag) != 0 ? TRUE : FALSE; }
    // A text for log records; the credentials in it are masked.
    CJMStringW ToString() const;

    BOOL bStartConf = FALSE;
    DWORD dwDiscId = 0;  // the flows overwrite it with the discussion they created or joined
    CJMStringW fuin;
    CJMStringW puin;
    CJMStringW discname;  // URL-decoded
    CJMStringW user;      // URL-decoded
    CJMStringW feedkey;
    CJMStringW ticket;  // the start flow puts the ticket of its discussion here
    CJMStringW ticket_f;
    CJMStringW confidshort;
    CJMStringW pstnappid;
    CJMStringW traceid;
    DWORD stask = 0;
    DWORD dwTaskId = 0;

private:
    ~CConfParam() = default;

    LONG volatile m_lRef = 0;
};
