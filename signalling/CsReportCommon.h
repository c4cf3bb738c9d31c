// What the conference and the document quality reports share: the bucket functions, the
// histogram shares, the record fields, the codec over a field table and the send to the
// real-time report service.
#pragma once

#include <cstddef>
#include <cstdio>
#include <utility>

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "hearth/CmdCodec.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "hearth/NumberText.h"
#include "keelson/DRStrCodec.h"

namespace CsReport {

// --- Buckets: every bound is an inclusive upper bound. ---

UINT RoomSendKbpsIndex(DWORD kbps);  // 0xFFFFFFFF (nothing sent) has a slot of its own
UINT VideoRecvKbpsIndex(DWORD kbps);
UINT RoomRecvKbpsIndex(DWORD kbps);
UINT RoomLossRateIndex(DWORD lossRate);
UINT RoomLossModelIndex(DWORD lossModel);
UINT RoomRTTIndex(DWORD rtt);
UINT AudioKbpsIndex(DWORD kbps, int flag);
UINT QualityIndex(DWORD quality);
UINT QualityLowIndex(DWORD value);
UINT ViewFpsIndex(DWORD fps);
UINT ViewResolutionIndex(DWORD resolution);
UINT ViewCntIndex(int bHasBigView, int bHasSmallView);
UINT CPULoadIndex(DWORD load);
UINT RoomMemCntIndex(DWORD count);
UINT RoomAudioMemCntIndex(DWORD count);
UINT MainThreadBusyTimeIndex(DWORD ms);

// Loads above this (hundredths of a percent) drop their sample.
inline constexpr DWORD kMaxCPULoad = 10000;

// share[i] = count[i] * scale / sum of the counts, in 32-bit unsigned arithmetic, truncated;
// every share 0 when the sum is 0. Nothing for a null array.
void TranslateRangeCntToPercent(const DWORD* pCounts, BYTE* pShares, UINT uSlots, DWORD dwScale);
// The shares as "a,b,c" for the log.
CJMStringW SharesText(const BYTE* pShares, UINT uSlots);

// --- The record bag. ---

// Writes `key` as a number of the type (a JM_DATA_TYPE); with bKeep only when the bag does not
// hold the key yet. Nothing for a null bag or key.
void WriteNumber(IJMData* pData, const char* key, INT nType, ULONGLONG value, bool bKeep);
void WriteString(IJMData* pData, const char* key, const wchar_t* text, bool bKeep);
// The field setters and CheckField operations of a helper class with the record bag m_spData.
#define FOLIO_CS_REPORT_FIELD_OPERATIONS(Helper)                                                    \
    void Helper::SetValueBYTE(const char* key, BYTE value) {                                       \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_BYTE, value, false);                     \
    }                                                                                              \
    void Helper::SetValueWORD(const char* key, WORD value) {                                       \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_WORD, value, false);                     \
    }                                                                                              \
    void Helper::SetValueDWORD(const char* key, DWORD value) {                                     \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_DWORD, value, false);                    \
    }                                                                                              \
    void Helper::SetValueUINT64(const char* key, UINT64 value) {                                   \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_UINT64, value, false);                   \
    }                                                                                              \
    void Helper::SetValueString(const char* key, wchar_t* text) {                                  \
        CsReport::WriteString(m_spData, key, text, false);                                         \
    }                                                                                              \
    void Helper::SetValueDWORDAsString(const char* key, DWORD value) {                             \
        CsReport::WriteString(m_spData, key, Util::String::UInt32ToStr(value).GetString(), false);     \
    }                                                                                              \
    void Helper::CheckFieldBYTE(const char* key, BYTE value) {                                     \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_BYTE, value, true);                      \
    }                                                                                              \
    void Helper::CheckFieldWORD(const char* key, WORD value) {                                     \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_WORD, value, true);                      \
    }                                                                                              \
    void Helper::CheckFieldDWORD(const char* key, DWORD value) {                                   \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_DWORD, value, true);                     \
    }                                                                                              \
    void Helper::CheckFieldUINT64(const char* key, UINT64 value) {                                 \
        CsReport::WriteNumber(m_spData, key, JM_DATA_TYPE_UINT64, value, true);                    \
    }                                                                                              \
    void Helper::CheckFieldString(const char* key, wchar_t* text) {                                \
        CsReport::WriteString(m_spData, key, text, true);                                          \
    }

// A new empty bag, or null when none can be made.
CJMComPtr<IJMData> NewRecord();

// --- Fixed information. ---

ULONGLONG SelfUin();  // the own account, high half 0
CJMBSTR PubNoText();  // "%lu" of the client's public build number

// --- The field table of a record. ---

// The row type of a text field.
inline constexpr INT kTextField = 0;

struct CsValue {
    ULONGLONG u64 = 0;
    CJMStringW str;
};
inline CsValue Num(ULONGLONG value) { return CsValue{value, {}}; }
inline CsValue Text(CJMStringW text) { return CsValue{0, std::move(text)}; }

inline CsValue ValueOf(ULONGLONG value) { return Num(value); }
inline CsValue ValueOf(const CJMStringW& text) { return Text(text); }

// Row values read from a helper's values record V.
template <class V>
struct TValues {
    template <auto M>
    static CsValue Member(const V& values, UINT) {
        return ValueOf(values.*M);
    }
    template <auto M>
    static CsValue Element(const V& values, UINT index) {
        return Num((values.*M)[index]);
    }
    template <ULONGLONG N>
    static CsValue Const(const V&, UINT) {
        return Num(N);
    }
};

// One row of a record's wire table: one field, or a group whose names end in numbers.
template <class V>
struct TField {
    const char* pszName;
    UINT nFirst;  // a group: the number of its first name
    UINT nCount;  // 0: one field named pszName; n: pszName + nFirst ... pszName + (nFirst + n - 1)
    INT nType;    // JM_DATA_TYPE, or kTextField
    bool bOwner;  // the owner's value when the owner wrote the key, else the row's value
    CsValue (*pfnValue)(const V& values, UINT index);  // null: 0 or an empty text
};

// Short names for the columns of a wire table.
namespace Rows {
inline constexpr INT B = JM_DATA_TYPE_BYTE;
inline constexpr INT W = JM_DATA_TYPE_WORD;
inline constexpr INT D = JM_DATA_TYPE_DWORD;
inline constexpr INT Q = JM_DATA_TYPE_UINT64;
inline constexpr INT S = kTextField;
inline constexpr bool kOwner = true;
inline constexpr bool kFixed = false;
}  // namespace Rows

// f(name, row, index within the row) for every field, in wire order.
template <class V, std::size_t N, class F>
void ForEachField(const TField<V> (&rows)[N], F&& f) {
    char name[64];
    for (const TField<V>& row : rows) {
        if (row.nCount == 0) {
            f(row.pszName, row, 0u);
            continue;
        }
        for (UINT i = 0; i < row.nCount; ++i) {
            std::snprintf(name, sizeof(name), "%s%u", row.pszName, row.nFirst + i);
            f(static_cast<const char*>(name), row, i);
        }
    }
}

// Fills a helper's record from its table through the helper's own setters and CheckField
// operations (a friend of each helper).
struct CRecordWriter {
    template <class H, class V, std::size_t N>
    static void Fill(H& helper, const TField<V> (&rows)[N], const V& values) {
        ForEachField(rows, [&](const char* name, const TField<V>& row, UINT index) {
            const CsValue value = row.pfnValue != nullptr ? row.pfnValue(values, index) : CsValue{};
            Write(helper, name, row.nType, row.bOwner, value);
        });
    }

private:
    template <class H>
    static void Write(H& h, const char* name, INT nType, bool bOwner, const CsValue& v) {
        switch (nType) {
            case JM_DATA_TYPE_BYTE:
                bOwner ? h.CheckFieldBYTE(name, static_cast<BYTE>(v.u64)) : h.SetValueBYTE(name, static_cast<BYTE>(v.u64));
                break;
            case JM_DATA_TYPE_WORD:
                bOwner ? h.CheckFieldWORD(name, static_cast<WORD>(v.u64)) : h.SetValueWORD(name, static_cast<WORD>(v.u64));
                break;
            case JM_DATA_TYPE_DWORD:
                bOwner ? h.CheckFieldDWORD(name, static_cast<DWORD>(v.u64))
                       : h.SetValueDWORD(name, static_cast<DWORD>(v.u64));
                break;
            case JM_DATA_TYPE_UINT64: bOwner ? h.CheckFieldUINT64(name, v.u64) : h.SetValueUINT64(name, v.u64); break;
            default: {
                // The setters take a writable text; they only read it.
                wchar_t* text = const_cast<wchar_t*>(v.str.GetString());
                bOwner ? h.CheckFieldString(name, text) : h.SetValueString(name, text);
                break;
            }
        }
    }
};

// --- The codec and the send. ---

// A record codec over both host bases: one count and one identity for both tables; it encodes
// its table's fields, decodes nothing and has no data-report text fields.
class CCsReportCodec : public CCmdCodecBase, public CDRStrCodecBase {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

protected:
    explicit CCsReportCodec(CMDFIELDTYPE stringKind) : m_stringKind(stringKind) {}
    ~CCsReportCodec() override;

    HRESULT CodeDecodeFieldList() override { return S_OK; }
    HRESULT CodeDRStrFieldList() override { return S_OK; }

    template <class V, std::size_t N>
    HRESULT CodeFields(const TField<V> (&rows)[N]) {
        HRESULT hr = S_OK;
        ForEachField(rows, [&](const char* name, const TField<V>& row, UINT) {
            if (FAILED(hr)) return;
            hr = row.nType == kTextField ? CodeStringLenHead(name, m_stringKind)
                                         : CodeNumber(name, static_cast<JM_DATA_TYPE>(row.nType));
        });
        return hr;
    }

private:
    CMDFIELDTYPE m_stringKind;
};

// Clears a started flag for a send; false, with a log record under `pszTag`, when it was clear.
bool TakeStarted(BOOL& bStarted, LPCWSTR pszTag);

// Hands the record to the real-time report service with its codec (null: none could be made)
// and logs the result under `pszTag`; E_NOINTERFACE without the service, E_OUTOFMEMORY without
// a codec, else the service's answer.
HRESULT SendRecord(LPCWSTR pszTag, DWORD dwReportId, IJMData* pData, ICmdCodec* pCodec);

}  // namespace CsReport
