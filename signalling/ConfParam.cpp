#include "signalling/ConfParam.h"

#include "signalling/DecimalText.h"
#include "base/FolioLog.h"
#include "signalling/SecretText.h"
#include "hearth/DataUtil.h"
#include "hearth/EncodeUtil.h"

namespace {

LONG volatile g_lConfTaskCounter = 1;

CJMStringW BagText(IJMData* pBag, LPCSTR pszKey) {
    CJMStringW text;
    Util::Data::GetJMDataStr(pBag, pszKey, text);
    return text;
}

DWORD BagNumber(IJMData* pBag, LPCSTR pszKey) {
    return static_cast<DWORD>(ConfText::ParseDecimal(BagText(pBag, pszKey), 0xFFFFFFFFull));
}

}  // namespace

DWORD NextConfTaskId() { return static_cast<DWORD>(InterlockedIncrement(&g_lConfTaskCounter)); }

CConfParam::CConfParam(BOOL bStart, IJMData* pBag)
    : bStartConf(bStart),
      dwDiscId(BagNumber(pBag, "discid")),
      fuin(BagText(pBag, "fuin")),
      puin(BagText(pBag, "puin")),
      discname(Util::Encode::DecodeUrl(BagText(pBag, "discname"), TRUE)),
      user(Util::Encode::DecodeUrl(BagText(pBag, "user"), TRUE)),
      feedkey(BagText(pBag, "feedkey")),
      ticket(BagText(pBag, "ticket")),
      ticket_f(BagText(pBag, "ticket_f")),
      confidshort(BagText(pBag, "confidshort")),
      pstnappid(BagText(pBag, "pstnappid")),
      traceid(BagText(pBag, "traceid")),
      stask(BagNumber(pBag, "stask")),
      dwTaskId(NextConfTaskId()) {
    FOLIO_AVLOG(2, L"Calyx|CConfParam", L"[%lu]CConfParam, %s, _discname[%s], _user[%s]", dwTaskId, ToString(),
                BagText(pBag, "discname"), BagText(pBag, "user"));
}

ULONG CConfParam::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_lRef)); }

ULONG CConfParam::Release() {
    const LONG n = InterlockedDecrement(&m_lRef);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
}

CJMStringW CConfParam::ToString() const {
    CJMStringW text;
    text.Format(L"bStartConf[%d], discname[%s], user[%s], feedkey[%s], puin[%s], fuin[%s], ticket_f[%s], ticket[%s], "
                L"task[%d], confidshort[%s], pstnappid[%s], dwDiscId[%lu]",
                bStartConf, discname.GetString(), user.GetString(), ConfLog::MaskSecret(feedkey).GetString(),
                puin.GetString(), fuin.GetString(), ConfLog::MaskSecret(ticket_f).GetString(),
                ConfLog::MaskSecret(ticket).GetString(), static_cast<INT>(stask), confidshort.GetString(),
                pstnappid.GetString(), dwDiscId);
    return text;
}
