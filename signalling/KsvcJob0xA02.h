// The ksvc account look-up job (command 0xA02): asks the back end for the account identifier
// of one phone member's tinyid. The reply reaches the sink as a CRspData.
#pragma once

#include "hearth/JMString.h"
#include "keelson/KSVCSoloJob.h"

namespace ksvc_0xa02 {

class CRspData : public KSVCSoloJob::CBaseRspDataV {
public:
    ULONGLONG u64TinyId = 0;
    CJMStringW strIdentifier;  // empty unless the back end gave one
    CJMStringW strLog;         // why there is none

protected:
    ~CRspData() override = default;
};

class CKsvcJob : public CKSVCSoloJobV {
public:
    // Created with one reference.
    CKsvcJob();

    // Sends the look-up of the tinyid; TRUE when it went out.
    BOOL Start(ULONGLONG u64TinyId, KSVCSoloJob::IRequestSink* pSink);

protected:
    ~CKsvcJob() override;
    BOOL ParseRsp(IJMData* pRspBody, KSVCSoloJob::CBaseRspDataV** ppRspData) override;

private:
    CRspData* m_pRspData = nullptr;  // one reference, from Start on
};

}  // namespace ksvc_0xa02
