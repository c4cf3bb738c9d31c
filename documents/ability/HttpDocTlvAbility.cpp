/*
 * Runs two pipelines for shared presentations. Sending exports a presentation to a folder, packs
 * the folder into one page file, scans that for its hashes and, unless only an export was asked
 * for, uploads it; receiving asks the transfer service where a file lies and opens it from there.
 * Callbacks move both along and find their record in m_mapExportingInfo, keyed by source path
 * until packing ends, by page file during scan and upload, and by file id for a download. A new
 * job first calls Dispose, so one pipeline runs at a time and events of an earlier one find no
 * record.
 */
#include "documents/ability/HttpDocTlvAbility.h"

#include <atomic>
#include <cstdlib>

#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/Md5.h"
#include "hearth/DataUtil.h"
#include "hearth/FileStatus.h"
#include "hearth/FileUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMTimer.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "signalling/ConfUrl.h"
#include "win/FileApi.h"

namespace {

constexpr LPCWSTR kLogTag = L"Folio";
constexpr LPCWSTR kAbilityTag = L"CHttpDocTlvAbility";
constexpr DWORD kAsyncPrestart = 1;
constexpr DWORD kAsyncEndPrestart = 2;
// The code given to the sink when a step fails without a code of its own.
constexpr DWORD kFailure = 0xFF;
constexpr DWORD kFileTypesChars = 61;
// The exporter's job type of a presentation, for its export and for its pack.
constexpr BYTE kTypePresentation = 1;

// Process-wide: names of over-long paths, and requests to the file-transfer service.
std::atomic<DWORD> g_dwTmpCounter{0};
// Uploads and downloads draw from the same counter, and it is raised before use: the first request
// is number 1, and numbers repeat only after the 32 bits wrap.
std::atomic<DWORD> g_dwRequestId{0};

// A missing bag, a missing key and a null string all give an empty text, so callers cannot tell
// them from a value that is empty.
CJMStringW StringOf(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (pData == nullptr || FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return CJMStringW();
    return CJMStringW(bs.m_str);
}

// Makes the same conversion as ExportPowerpointBase, so that GetFileState looks up exactly the
// text used there as the key.
CJMStringW PlainPath(const CJMStringW& strPath) {
    CJMStringW strOsRoot = strPath;
    ConfUtil::ToOsRootPath(strOsRoot);
    return FS::ConvertToPureFile(strOsRoot);
}

// The sink travels in the caller's bag and is fetched anew for each event. Callers test the result
// for null, and a pipeline without a sink runs on without reporting.
CJMComPtr<Folio::DocExport::IDocExportSink> ExportSinkOf(IJMData* pData) {
    CJMComPtr<IUnknown> spSink;
    if (pData == nullptr || FAILED(pData->GetPtr("pDocExportSink", &spSink)) || !spSink) return {};
    return com::QueryTo<Folio::DocExport::IDocExportSink>(spSink.p());
}

CJMComPtr<IDocDownloadSink> DownloadSinkOf(IJMData* pData) {
    CJMComPtr<IUnknown> spSink;
    if (pData == nullptr || FAILED(pData->GetPtr("pDocDownloadSink", &spSink)) || !spSink) return {};
    return com::QueryTo<IDocDownloadSink>(spSink.p());
}

// Gives 32 lower-case digits for the 16 bytes; the leading zero is kept, so 0x0A becomes "0a".
CJMStringW HexOf(const BYTE (&digest)[16]) {
    CJMStringW strHex;
    for (BYTE b : digest) strHex.AppendFormat(L"%02x", b);
    return strHex;
}

// A line break would end the HTTP header line the text is put into, and a semicolon would begin
// another cookie field.
bool HoldsBreak(const CJMStringW& strText) {
    return strText.Find(L'\r') >= 0 || strText.Find(L'\n') >= 0 || strText.Find(L';') >= 0;
}

}  // namespace

namespace Folio::Ability {

// Maps the percentage of one stage into its band of the whole: export 0 to 40, pack 40 to 50, scan
// 50 to 60, upload 60 to 98. Half of the packing gives 50 * 0.1 + 40 = 45. Fractions are cut off,
// and dwPercent is expected to be 0 to 100, as nothing here limits it.
BYTE MapProgress(float fScale, float fBase, DWORD dwPercent) {
    const float fValue = static_cast<float>(dwPercent) * fScale + fBase;
    return static_cast<BYTE>(static_cast<int>(fValue));
}

// "my.talk.pptx" becomes "my_talk_pptx", and a name without a dot stays as it is. Different
// sources can share a result: "a.b.ppt" and "a_b.ppt" both give "a_b_ppt".
CJMStringW ExportFolderName(const CJMStringW& strSource) {
    CJMStringW strName = Util::FS::GetFileName(strSource);
    const int nDot = strName.ReverseFind(L'.');
    if (nDot >= 0) strName = strName.Left(nDot) + L"_" + strName.Mid(nDot + 1);
    strName.Replace(L'.', L'_');
    return strName;
}

// Decides whether OnDownloadBegin may use a digest from the bag in a local file name: accepted
// text holds hexadecimal digits alone, so no separator and no dot.
BOOL IsMd5Text(const CJMStringW& strText) {
    if (strText.GetLength() != 32) return FALSE;
    for (int i = 0; i < 32; ++i) {
        const wchar_t c = strText.GetAt(i);
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'))) return FALSE;
    }
    return TRUE;
}

// The finished URL must lead to the very host and port the transfer service named. Host "FS1" with
// port 443 matches a URL whose parsed host is "fs1" and port "443"; another port is refused.
BOOL IsDownloadUrlAllowed(const CJMStringW& strUrl, const CJMStringW& strHost, DWORD dwPort) {
    if (HoldsBreak(strUrl) || HoldsBreak(strHost) || strHost.IsEmpty()) return FALSE;
    ConfUrlOrigin origin;
    if (!ParseConfUrlOrigin(strUrl, origin)) return FALSE;
    // Plain http passes only for a loopback host, which must still match the named host and port
    // below.
    if (origin.scheme != "https" && !IsLoopbackUrlHost(origin.host)) return FALSE;
    std::string host = hearth::WideToUtf8(strHost.GetString());
    // Folds A to Z only; the comparison with the parsed host is exact.
    for (char& c : host) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return origin.host == host && origin.port == std::to_string(dwPort) ? TRUE : FALSE;
}

}  // namespace Folio::Ability

CHttpDocTlvAbility::CHttpDocTlvAbility() {
    m_spAsync->BindOnAsyncCall(&CHttpDocTlvAbility::OnAsync);
    m_spExportSink->BindOnProgress(&CHttpDocTlvAbility::OnExportProgress);
    m_spExportSink->BindOnComplete(&CHttpDocTlvAbility::OnExportComplete);
    m_spPackSink->BindOnProgress(&CHttpDocTlvAbility::OnPackProgress);
    m_spPackSink->BindOnComplete(&CHttpDocTlvAbility::OnPackComplete);
    m_spStoreEvents->BindOnScanProgress(&CHttpDocTlvAbility::OnScanProgress);
    m_spStoreEvents->BindOnScanEnd(&CHttpDocTlvAbility::OnScanEnd);
    m_spStoreEvents->BindOnUploadProgress(&CHttpDocTlvAbility::OnUploadProgress);
    m_spStoreEvents->BindOnUploadEnd(&CHttpDocTlvAbility::OnUploadEnd);
    m_spFileTransEvents->BindOnUploadBegin(&CHttpDocTlvAbility::OnUploadBegin);
    m_spFileTransEvents->BindOnUploadFailed(&CHttpDocTlvAbility::OnUploadFailed);
    m_spFileTransEvents->BindOnDownloadBegin(&CHttpDocTlvAbility::OnDownloadBegin);
    m_spFileTransEvents->BindOnDownloadFailed(&CHttpDocTlvAbility::OnDownloadFailed);
    // Registered after the callbacks are bound, because events can arrive as soon as the listeners
    // are known.
    CoreRegisterExtension(com::IidOf<IJMFileStoreEventExt>(), nullptr, m_spStoreEvents->GetUnknown());
    CoreRegisterExtension(com::IidOf<IGVideoFileTransEventExt>(), nullptr, m_spFileTransEvents->GetUnknown());
    FOLIO_LOG(2, kAbilityTag, L"%s", L"InstallFileTransEventListener S_OK.");
}

CHttpDocTlvAbility::~CHttpDocTlvAbility() {
    // A prestart still waiting is withdrawn first, so that it cannot call into an object being
    // destroyed.
    JMTimer::EraseAsyncCallback(m_spAsync.p());
    // The listeners are unregistered before Dispose, whose stop requests could otherwise bring
    // events back to this object.
    CoreUnregisterExtension(com::IidOf<IJMFileStoreEventExt>(), m_spStoreEvents->GetUnknown());
    CoreUnregisterExtension(com::IidOf<IGVideoFileTransEventExt>(), m_spFileTransEvents->GetUnknown());
    FOLIO_LOG(2, kAbilityTag, L"%s", L"UnInstallTransEventListener S_OK.");
    CHttpDocTlvAbility::Dispose();
    m_spAsync.Teardown();
    m_spExportSink.Teardown();
    m_spPackSink.Teardown();
    m_spStoreEvents.Teardown();
    m_spFileTransEvents.Teardown();
    m_mapExportingInfo.clear();
}

HRESULT CHttpDocTlvAbility::InternalQuery(REFIID riid, void** ppv) {
    // Both ids are answered with the same interface pointer; every other id, and a null ppv, goes
    // to the base class.
    if (ppv != nullptr && (riid == com::IidOf<IFolioAbilityLogic>() || riid == IID_FolioAbilityLogic2)) {
        *ppv = static_cast<IFolioAbilityLogic*>(this);
        AddRef();
        return S_OK;
    }
    return CHttpDocTlvStream::InternalQuery(riid, ppv);
}

HRESULT CHttpDocTlvAbility::Invoke(DWORD dwId, IJMData* pData) {
    FOLIO_LOG(2, kLogTag, L"%s | dwId = %I32u", L"CHttpDocTlvAbility::Invoke", dwId);
    switch (dwId) {
        case kAbilityGetPowerpointVersion:
            return GetPowerpointVersion(pData);
        case kAbilityPrestartPowerpoint:
            return PrestartPowerpoint(pData);
        case kAbilityGetSupportedFileTypes:
            return GetSupportedFileTypes(pData);
        case kAbilityExportPowerpoint:
        case kAbilityUploadPowerpoint:
            if (pData == nullptr) return E_FAIL;
            // Export and upload share one pipeline. This flag, written into the caller's bag,
            // makes ExportPowerpointBase choose whether the job ends after the scan or goes on to
            // an upload.
            pData->SetBool("bExport", dwId == kAbilityExportPowerpoint ? TRUE : FALSE);
            return ExportPowerpointBase(pData);
        case kAbilityOpenPowerpointUrl:
            return OpenPowerpointUrl(pData);
        case kAbilityGetPageData:
            return GetPageDataOf(pData);
        case kAbilityGetFileState:
            return GetFileState(pData);
        case kAbilityDispose:
            return Dispose();
        default:
            return E_FAIL;
    }
}

HRESULT CHttpDocTlvAbility::GetPowerpointVersion(IJMData* pData) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvAbility::GetPowerpointVersion");
    if (pData == nullptr) return E_FAIL;
    double dblVersion = 0;
    const HRESULT hr = MicrosoftOfficeLibrary::Powerpoint::GetVersion(&dblVersion, 0, TRUE);
    // The key is left out when the version stays 0, so a caller must not take a missing
    // "dblVersion" for a version.
    if (dblVersion != 0) pData->SetDouble("dblVersion", dblVersion);
    return hr;
}

HRESULT CHttpDocTlvAbility::PrestartPowerpoint(IJMData* pData) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvAbility::PrestartPowerpoint");
    BOOL bEnd = FALSE;
    if (pData != nullptr) pData->GetBool("bEnd", &bEnd);
    // The work is done in OnAsync, so S_OK here says nothing about its outcome. A null bag, or one
    // without "bEnd", asks for a start.
    JMTimer::SetAsyncCallback(m_spAsync.p(), bEnd ? kAsyncEndPrestart : kAsyncPrestart);
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnAsync(DWORD dwCallId) {
    if (dwCallId == kAsyncPrestart) {
        FOLIO_LOG(2, kLogTag, L"%s | AsyncId_PrestartPowerpoint", L"CHttpDocTlvAbility::OnAsync");
        MicrosoftOfficeLibrary::Powerpoint::Prestart(1, 0);
        return S_OK;
    }
    if (dwCallId == kAsyncEndPrestart) {
        FOLIO_LOG(2, kLogTag, L"%s | AsyncId_EndPrestartPowerpoint", L"CHttpDocTlvAbility::OnAsync");
        MicrosoftOfficeLibrary::Powerpoint::EndPrestart();
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CHttpDocTlvAbility::GetSupportedFileTypes(IJMData* pData) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvAbility::GetSupportedFileTypes");
    if (pData == nullptr) return E_FAIL;
    wchar_t szTypes[kFileTypesChars] = {};
    // Holds the buffer's size in characters on entry; after the call a count of 0 means there is
    // no text to pass on.
    DWORD dwCount = kFileTypesChars;
    const HRESULT hr = MicrosoftOfficeLibrary::Powerpoint::GetSupportedFileTypes(szTypes, &dwCount, 0);
    if (SUCCEEDED(hr) && dwCount != 0) {
        FOLIO_LOG(2, kLogTag, L"%s | strFileTypes = %s", L"CHttpDocTlvAbility::GetSupportedFileTypes", szTypes);
        pData->SetString("strSupportedFileTypes", szTypes);
    }
    return hr;
}

// Has three results: S_OK with the image in "pTexture", S_FALSE passed on unchanged, and E_FAIL
// for the rest, including an S_OK that brought no image.
HRESULT CHttpDocTlvAbility::GetPageDataOf(IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    DWORD dwPage = 0;
    pData->GetDWord("dwPageNum", &dwPage);
    CJMComPtr<IDocDownloadSink> spSink = DownloadSinkOf(pData);
    CJMComPtr<IUnknown> spImage;
    const HRESULT hr = GetPageData(dwPage, &spImage, nullptr, spSink, pData);
    if (hr == S_OK && spImage) {
        pData->SetPtr("pTexture", spImage);
        return S_OK;
    }
    return hr == S_FALSE ? S_FALSE : E_FAIL;
}

HRESULT CHttpDocTlvAbility::GetFileState(IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    const CJMStringW strSrc = PlainPath(StringOf(pData, "strSrc"));
    auto it = m_mapExportingInfo.find(strSrc);
    // Without a record neither key is written and the result is still S_OK, so a caller should
    // preset both.
    if (it != m_mapExportingInfo.end()) {
        pData->SetBool("bUploading", it->second.bDownload ? FALSE : TRUE);
        pData->SetBool("bDownloading", it->second.bDownload);
    }
    return S_OK;
}

// Ends all work without calling a sink: once the records are gone, later events find nothing and
// are ignored or rejected.
HRESULT CHttpDocTlvAbility::Dispose() {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvAbility::Dispose");
    for (auto& [key, info] : m_mapExportingInfo) {
        FOLIO_LOG(2, kLogTag, L"%s | it->second.strTlvFile = %s", L"CHttpDocTlvAbility::Dispose",
                  info.strTlvFile.GetString());
        // A record has no page file until its export is complete, so there is nothing in the file
        // store to stop for it.
        if (info.strTlvFile.IsEmpty()) continue;
        CJMBSTR bsFile(info.strTlvFile.GetString());
        CJMComPtr<IJMData> pResult;
        Util::Data::CreateJMData(&pResult);
        FOLIO_BROADCAST(IJMFileStoreExt, StopUploadFile( bsFile.m_str, 0, pResult ));
        pResult.Release();
        // A fresh bag, so that the second request does not see values left by the first.
        Util::Data::CreateJMData(&pResult);
        FOLIO_BROADCAST(IJMFileStoreExt, StopScanFile( bsFile.m_str, 0, pResult ));
    }
    m_mapExportingInfo.clear();
    Close();
    return S_OK;
}

void CHttpDocTlvAbility::PutElapsed(const ExportingInfo& info, LPCSTR key) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 0x20, which is 32 milliseconds.
    if (info.spData) info.spData->SetDWord(key, GetTickCount() - info.dwStartTick);
}

void CHttpDocTlvAbility::ForwardProgress(const ExportingInfo& info, DWORD dwPercent) {
    CJMComPtr<Folio::DocExport::IDocExportSink> spSink = ExportSinkOf(info.spData);
    if (!spSink) return;
    CJMBSTR bsSrc(info.strSrcFile.GetString());
    CJMBSTR bsDst(info.strDstDir.GetString());
    spSink->OnProgress(info.dwJobId, bsSrc.m_str, bsDst.m_str, dwPercent, info.spData);
}

HRESULT CHttpDocTlvAbility::ExportPowerpointBase(IJMData* pData) {
    CJMStringW strSrc = StringOf(pData, "strSrc");
    ConfUtil::ToOsRootPath(strSrc);
    // The text as given is tested too, so an empty source is refused whatever the path conversion
    // makes of it.
    if (StringOf(pData, "strSrc").IsEmpty() || !ConfUtil::CheckFileExist(FS::ConvertToPureFile(strSrc))) return E_FAIL;
    // Comes after the source check, so a request for a missing file leaves a running job alone.
    Dispose();
    const CJMStringW strTempDir = ConfUtil::GetUserTempDir();
    if (!FS::IsFolder(strTempDir)) FS::CreateFolder(strTempDir);
    // The name is appended without a separator, so the temporary directory's path must end with
    // one.
    CJMStringW strDstDir = strTempDir + Folio::Ability::ExportFolderName(strSrc);
    // The length is measured on the converted path. One that is too long gets a counted name such
    // as "tmp1" in place of the one made from the source.
    if (FS::ConvertToPureFile(strDstDir).GetLength() > kMaxPathChars) {
        CJMStringW strName;
        strName.Format(L"tmp%I32u", ++g_dwTmpCounter);
        strDstDir = strTempDir + strName;
    }
    const CJMStringW strSrcFile = FS::ConvertToPureFile(strSrc);
    strDstDir = FS::ConvertToPureFile(strDstDir);
    FOLIO_LOG(2, kLogTag, L"%s | strSrcFile = %s, strDstDir = %s", L"CHttpDocTlvAbility::ExportPowerpointBase",
              strSrcFile.GetString(), strDstDir.GetString());
    BOOL bExport = FALSE;
    pData->GetBool("bExport", &bExport);
    ExportingInfo& info = m_mapExportingInfo[strSrcFile];
    info = ExportingInfo{};
    info.strSrcFile = strSrcFile;
    info.strDstDir = strDstDir;
    info.cExportStage = 1;
    info.bUpload = bExport ? FALSE : TRUE;
    info.dwStartTick = GetTickCount();
    // The caller's bag stays with the job to its end: it brings the sink and receives paths,
    // times, hashes and upload data.
    info.spData = pData;
    const HRESULT hr = Folio::DocExport::AddExportJob(kTypePresentation, strSrcFile.GetString(),
                                                      strDstDir.GetString(), m_spExportSink->GetInterface(), pData);
    // The caller learns of this failure from the result alone; the sink is not called.
    if (FAILED(hr)) m_mapExportingInfo.erase(strSrcFile);
    return hr;
}

HRESULT CHttpDocTlvAbility::OnExportProgress(DWORD dwJobId, BSTR bsSource, BSTR, DWORD dwPercent, IJMData*) {
    auto it = m_mapExportingInfo.find(CJMStringW(bsSource == nullptr ? L"" : bsSource));
    if (it == m_mapExportingInfo.end()) return S_OK;
    // AddExportJob returns no job number, so the record learns it from the events.
    it->second.dwJobId = dwJobId;
    ForwardProgress(it->second, Folio::Ability::MapProgress(0.4f, 0.0f, dwPercent));
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnExportComplete(DWORD dwJobId, BSTR bsSource, BSTR, DWORD dwResult, IJMData*) {
    constexpr LPCWSTR kMethod = L"CHttpDocTlvAbility::OnExportComplete";
    FOLIO_LOG(2, kLogTag, L"%s | ***********1.", kMethod);
    auto it = m_mapExportingInfo.find(CJMStringW(bsSource == nullptr ? L"" : bsSource));
    // Stage 2 is set at the first completion, so a second one for the same job is ignored.
    if (it == m_mapExportingInfo.end() || it->second.cExportStage > 1) return S_OK;
    FOLIO_LOG(2, kLogTag, L"%s | ***********2.", kMethod);
    ExportingInfo& info = it->second;
    info.cExportStage = 2;
    info.dwJobId = dwJobId;
    PutElapsed(info, "dwExportTime");
    FOLIO_LOG(2, kLogTag, L"%s | ***********3.", kMethod);
    // Ends the job after a failed export or a pack that could not start. The record is copied
    // before it is erased, because info refers into the map, and the sink is called last so that
    // it can start another job.
    auto fail = [&](DWORD dwCode) {
        FS::DeleteFolder(info.strDstDir);
        ExportingInfo ended = info;
        m_mapExportingInfo.erase(it);
        if (CJMComPtr<Folio::DocExport::IDocExportSink> spSink = ExportSinkOf(ended.spData)) {
            CJMBSTR bsSrc(ended.strSrcFile.GetString());
            CJMBSTR bsDst(ended.strDstDir.GetString());
            spSink->OnComplete(ended.dwJobId, bsSrc.m_str, bsDst.m_str, dwCode, ended.spData);
        }
        return S_OK;
    };
    if (dwResult != 0) {
        FOLIO_LOG(2, kLogTag, L"%s | nErrorCode = %I32u", kMethod, dwResult);
        return fail(dwResult);
    }
    const CJMStringW strTempDir = ConfUtil::GetUserTempDir();
    const CJMStringW strFileName = Util::FS::GetFileName(info.strSrcFile);
    // For "talk.pptx" this is "talk.pptx.jmdoctlv", the name given back in "strDst" after a failed
    // pack or at the end of an upload. The file really written is "talk_pptx.jmdoctlv".
    const CJMStringW strDstOrg = FS::ConvertToPureFile(strTempDir + strFileName + L".jmdoctlv");
    CJMStringW strName = strFileName;
    strName.Replace(L'.', L'_');
    CJMStringW strDst = FS::ConvertToPureFile(strTempDir + strName + L".jmdoctlv");
    if (strDst.GetLength() > kMaxPathChars) {
        CJMStringW strTmp;
        strTmp.Format(L"\\tmp%I32u.jmdoctlv", ++g_dwTmpCounter);
        // The directory's last character, its separator, is cut off because strTmp begins with
        // one.
        strDst = FS::ConvertToPureFile(strTempDir.Left(strTempDir.GetLength() - 1) + strTmp);
    }
    if (info.spData) {
        info.spData->SetString("strDstOrg", strDstOrg.GetString());
        info.spData->SetString("strDstReal", strDst.GetString());
        info.spData->SetString("strDst", strDst.GetString());
    }
    info.strTlvFile = strDst;
    // Set before the job is added, since the pack callbacks recognise their record by this stage
    // and the folder.
    info.cPackStage = 1;
    const HRESULT hr = Folio::DocExport::AddPackJob(kTypePresentation, info.strDstDir.GetString(),
                                                    strDst.GetString(), m_spPackSink->GetInterface(), info.spData);
    if (FAILED(hr)) {
        FOLIO_LOG(2, kLogTag, L"%s | Folio::DocExport::Pack() failed", kMethod);
        if (info.spData) info.spData->SetString("strDst", strDstOrg.GetString());
        return fail(kFailure);
    }
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnPackProgress(DWORD, BSTR bsSource, BSTR, DWORD dwPercent, IJMData*) {
    // Pack events name the exported folder, while the key is still the source path, so the records
    // have to be searched.
    for (auto& [key, info] : m_mapExportingInfo) {
        if (info.cPackStage == 1 && info.strDstDir == CJMStringW(bsSource == nullptr ? L"" : bsSource)) {
            ForwardProgress(info, Folio::Ability::MapProgress(0.1f, 40.0f, dwPercent));
            break;
        }
    }
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnPackComplete(DWORD dwJobId, BSTR bsSource, BSTR, DWORD dwResult, IJMData*) {
    constexpr LPCWSTR kMethod = L"CHttpDocTlvAbility::OnPackComplete";
    FOLIO_LOG(2, kLogTag, L"%s | ***********1.", kMethod);
    const CJMStringW strFolder(bsSource == nullptr ? L"" : bsSource);
    auto it = m_mapExportingInfo.begin();
    while (it != m_mapExportingInfo.end() && !(it->second.strDstDir == strFolder && it->second.cPackStage == 1)) ++it;
    if (it == m_mapExportingInfo.end()) return S_OK;
    FOLIO_LOG(2, kLogTag, L"%s | ***********2.", kMethod);
    // A copy, because the record is erased below and, on success, stored again under another key.
    ExportingInfo info = it->second;
    info.cPackStage = 2;
    it->second.cPackStage = 2;
    PutElapsed(info, "dwExportTime");
    FOLIO_LOG(2, kLogTag, L"%s | ***********3.", kMethod);
    // The folder is not needed after packing, whether that succeeded or failed.
    FS::DeleteFolder(info.strDstDir);
    CJMComPtr<Folio::DocExport::IDocExportSink> spSink = ExportSinkOf(info.spData);
    CJMBSTR bsSrc(info.strSrcFile.GetString());
    CJMBSTR bsDst(info.strDstDir.GetString());
    if (dwResult != 0) {
        m_mapExportingInfo.erase(it);
        if (info.spData) info.spData->SetString("strDst", StringOf(info.spData, "strDstOrg").GetString());
        FOLIO_LOG(2, kLogTag, L"%s | nErrorCode = %I32u", kMethod, dwResult);
        if (spSink) spSink->OnComplete(info.dwJobId, bsSrc.m_str, bsDst.m_str, dwResult, info.spData);
        return S_OK;
    }
    // From here on events name the page file, so the record moves from the source path to that
    // key.
    m_mapExportingInfo.erase(it);
    info.dwJobId = dwJobId;
    info.u64FileSize = ConfUtil::GetFileSize(CJMStringW(L"osroot:") + info.strTlvFile);
    // The clock starts again: "dwExportTime" covers export and pack, "dwUploadTime" covers scan
    // and upload.
    info.dwStartTick = GetTickCount();
    FOLIO_LOG(2, kLogTag, L"%s | nTlvSize = %I32u", kMethod, static_cast<DWORD>(info.u64FileSize));
    ExportingInfo& stored = m_mapExportingInfo[info.strTlvFile];
    stored = info;
    CJMBSTR bstrDst(info.strTlvFile.GetString());
    CJMComPtr<IJMData> pResult;
    Util::Data::CreateJMData(&pResult);
    FOLIO_BROADCAST(IJMFileStoreExt, ScanFile( bstrDst.m_str, 0, pResult ));
    // FindTask accepts scan and upload events only with this id, so without it the job's later
    // events would be ignored.
    if (pResult) pResult->GetUInt64("n64TaskId", &stored.n64TaskId);
    // Closes the packing band at 50, where the band of the scan begins.
    if (spSink) spSink->OnProgress(info.dwJobId, bsSrc.m_str, bsDst.m_str, 50, info.spData);
    return S_OK;
}

// Returns end() for an unknown file, another task id or a download, so callers need a single test
// to ignore an event that is not theirs.
CHttpDocTlvAbility::InfoMap::iterator CHttpDocTlvAbility::FindTask(BSTR bsFile, ULONGLONG n64TaskId) {
    auto it = m_mapExportingInfo.find(CJMStringW(bsFile == nullptr ? L"" : bsFile));
    if (it == m_mapExportingInfo.end() || it->second.n64TaskId != n64TaskId || it->second.bDownload) {
        return m_mapExportingInfo.end();
    }
    return it;
}

// The common end of scan and upload, for success (code 0) and failure alike. It works on a copy
// and erases the records before it calls the sink, so the sink may start a new job; the iterator
// and references into the record are invalid afterwards.
void CHttpDocTlvAbility::EndPipeline(InfoMap::iterator it, DWORD dwCode) {
    ExportingInfo info = it->second;
    // Every record of this pipeline: the one under the page file and any left under the source.
    m_mapExportingInfo.erase(it);
    m_mapExportingInfo.erase(info.strSrcFile);
    FS::DeleteFolder(info.strDstDir);
    if (info.bUpload) {
        if (info.spData) info.spData->SetString("strDst", StringOf(info.spData, "strDstOrg").GetString());
        // After an upload job the page file was only a means, so it is deleted even when the
        // upload failed.
        DeleteFileW(info.strTlvFile.GetString());
    } else if (info.spData) {
        // Export only: the page file is the product, kept where "strDst" says.
        info.spData->SetString("strDst", info.strTlvFile.GetString());
    }
    if (CJMComPtr<Folio::DocExport::IDocExportSink> spSink = ExportSinkOf(info.spData)) {
        CJMBSTR bsSrc(info.strSrcFile.GetString());
        CJMBSTR bsDst(info.strDstDir.GetString());
        spSink->OnComplete(info.dwJobId, bsSrc.m_str, bsDst.m_str, dwCode, info.spData);
    }
}

HRESULT CHttpDocTlvAbility::OnScanProgress(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) {
    auto it = FindTask(bsFile, n64TaskId);
    if (it == m_mapExportingInfo.end()) return S_OK;
    DWORD dwErrorCode = 0;
    ULONGLONG n64Scaned = 0;
    if (pResult != nullptr) {
        pResult->GetDWord("dwErrorCode", &dwErrorCode);
        pResult->GetUInt64("n64ScanedSize", &n64Scaned);
    }
    PutElapsed(it->second, "dwUploadTime");
    if (it->second.spData) {
        it->second.spData->SetDWord("dwErrorCode", dwErrorCode);
        it->second.spData->SetUInt64("n64ScanedSize", n64Scaned);
    }
    if (dwErrorCode != 0) {
        FOLIO_LOG(2, kLogTag, L"%s | dwErrorCode = %I32u", L"CHttpDocTlvAbility::OnScanProgress", dwErrorCode);
        EndPipeline(it, dwErrorCode);
        return S_OK;
    }
    const ULONGLONG u64Size = it->second.u64FileSize;
    // An empty file counts as 0 percent, which avoids a division by zero. With 512 of 2048 bytes p
    // is 25, and the sink is told 50 + 2.5, cut to 52. The product is formed in 64 bits, so large
    // files do not overflow it.
    const DWORD p = u64Size == 0 ? 0 : static_cast<DWORD>(n64Scaned * 100 / u64Size);
    ForwardProgress(it->second, Folio::Ability::MapProgress(0.1f, 50.0f, p));
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnScanEnd(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) {
    auto it = FindTask(bsFile, n64TaskId);
    if (it == m_mapExportingInfo.end()) return S_OK;
    ExportingInfo& info = it->second;
    DWORD dwErrorCode = 0;
    DWORD dwSize = 0;
    const CJMStringW strMd5 = StringOf(pResult, "strMd5");
    const CJMStringW strSha = StringOf(pResult, "strSha");
    if (pResult != nullptr) {
        pResult->GetDWord("dwErrorCode", &dwErrorCode);
        pResult->GetDWord("dwSize", &dwSize);
    }
    PutElapsed(info, "dwUploadTime");
    if (info.spData) {
        info.spData->SetDWord("dwErrorCode", dwErrorCode);
        info.spData->SetString("strMd5", strMd5.GetString());
        info.spData->SetString("strSha", strSha.GetString());
    }
    FOLIO_LOG(2, kLogTag, L"%s | dwErrorCode = %I32u, dwSize = %I32u, strMd5 = %s", L"CHttpDocTlvAbility::OnScanEnd",
              dwErrorCode, dwSize, strMd5.GetString());
    // An export-only job ends here with code 0; a scan error ends either sort of job with its own
    // code.
    if (!info.bUpload || dwErrorCode != 0) {
        EndPipeline(it, dwErrorCode);
        return S_OK;
    }
    // A new number for this request, which OnUploadBegin and OnUploadFailed must bring back to be
    // accepted.
    info.dwRequestId = ++g_dwRequestId;
    DWORD dwGroupUin = 0;
    DWORD dwGroupCode = 0;
    if (info.spData) {
        info.spData->GetDWord("dwGroupUin", &dwGroupUin);
        info.spData->GetDWord("dwGroupCode", &dwGroupCode);
    }
    CJMComPtr<IGVideoFileTrans> lpGVideoFileTrans;
    BOOL bAccepted = FALSE;
    // A missing service counts as a refusal, because bAccepted stays FALSE. Group numbers absent
    // from the bag are sent as 0.
    if (Util::Core::GetService(com::IidOf<IGVideoFileTrans>(), lpGVideoFileTrans.ppv()) && lpGVideoFileTrans) {
        CJMBSTR bsTlv(info.strTlvFile.GetString());
        CJMBSTR bsMd5(strMd5.GetString());
        CJMBSTR bsSha(strSha.GetString());
        bAccepted = lpGVideoFileTrans->RequestUploadData(info.dwRequestId, bsTlv.m_str, info.u64FileSize, bsMd5.m_str,
                                                         bsSha.m_str, dwGroupUin, dwGroupCode);
    }
    if (!bAccepted) {
        FOLIO_LOG(2, kLogTag, L"%s | lpGVideoFileTrans->RequestUploadData() failed", L"CHttpDocTlvAbility::OnScanEnd");
        EndPipeline(it, kFailure);
    }
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnUploadBegin(DWORD dwRequestId, BSTR bsFile, BSTR bsFileId, BSTR bsServer, DWORD dwPort,
                                          BSTR bsServerKey, BSTR bsFileIndex) {
    constexpr LPCWSTR kMethod = L"CHttpDocTlvAbility::OnUploadBegin";
    const CJMStringW strFileId(bsFileId == nullptr ? L"" : bsFileId);
    FOLIO_LOG(2, kLogTag, L"%s | bsFileId = %s", kMethod, strFileId.GetString());
    auto it = m_mapExportingInfo.find(CJMStringW(bsFile == nullptr ? L"" : bsFile));
    if (it == m_mapExportingInfo.end() || it->second.bDownload) {
        FOLIO_LOG(2, kLogTag, L"%s | Exception********m_mapExportingInfo.end() == it**********bsFileId = %s", kMethod,
                  strFileId.GetString());
        return E_FAIL;
    }
    // Finding the page file is not enough: the answer to an earlier request for the same file
    // carries another number and is rejected.
    if (dwRequestId != it->second.dwRequestId) {
        FOLIO_LOG(2, kLogTag, L"%s | Exception********dwTaskId != it->second.dwRequestId**********bsFileId = %s",
                  kMethod, strFileId.GetString());
        return E_FAIL;
    }
    IJMData* pUploadParam = it->second.spData;
    // Server, port, key and index go into the caller's bag, which is then handed to UploadFile as
    // its parameters.
    if (pUploadParam != nullptr) {
        pUploadParam->SetString("strFileId", strFileId.GetString());
        pUploadParam->SetString("strServer", bsServer == nullptr ? L"" : bsServer);
        pUploadParam->SetDWord("nPort", dwPort);
        pUploadParam->SetString("strServerKey", bsServerKey == nullptr ? L"" : bsServerKey);
        pUploadParam->SetString("strFileIndex", bsFileIndex == nullptr ? L"" : bsFileIndex);
    }
    CJMBSTR bsTlv(it->second.strTlvFile.GetString());
    BSTR bsUpload = bsTlv.m_str;
    CJMComPtr<IJMData> pResult;
    Util::Data::CreateJMData(&pResult);
    // The record keeps the task id from ScanFile, so the events of this upload are accepted only
    // under that same id.
    FOLIO_BROADCAST(IJMFileStoreExt, UploadFile( bsUpload, pUploadParam, pResult ));
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnUploadProgress(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) {
    auto it = FindTask(bsFile, n64TaskId);
    if (it == m_mapExportingInfo.end()) return S_OK;
    DWORD dwErrorCode = 0;
    ULONGLONG n64Uploaded = 0;
    if (pResult != nullptr) {
        pResult->GetDWord("dwErrorCode", &dwErrorCode);
        pResult->GetUInt64("n64UploadedSize", &n64Uploaded);
    }
    PutElapsed(it->second, "dwUploadTime");
    if (it->second.spData) {
        it->second.spData->SetDWord("dwErrorCode", dwErrorCode);
        it->second.spData->SetUInt64("n64UploadedSize", n64Uploaded);
    }
    if (dwErrorCode != 0) {
        EndPipeline(it, dwErrorCode);
        return S_OK;
    }
    const ULONGLONG u64Size = it->second.u64FileSize;
    const DWORD p = u64Size == 0 ? 0 : static_cast<DWORD>(n64Uploaded * 100 / u64Size);
    // Half of the upload gives 19 + 60 = 79 and all of it 98, so this never reports 100; the end
    // is told by OnComplete.
    ForwardProgress(it->second, Folio::Ability::MapProgress(0.38f, 60.0f, p));
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnUploadEnd(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) {
    auto it = FindTask(bsFile, n64TaskId);
    if (it == m_mapExportingInfo.end()) return S_OK;
    DWORD dwErrorCode = 0;
    if (pResult != nullptr) pResult->GetDWord("dwErrorCode", &dwErrorCode);
    FOLIO_LOG(2, kLogTag, L"%s | dwErrorCode = %I32u", L"CHttpDocTlvAbility::OnUploadEnd", dwErrorCode);
    PutElapsed(it->second, "dwUploadTime");
    // The code is put into the bag before EndPipeline, which hands that bag to the sink.
    if (it->second.spData) it->second.spData->SetDWord("dwErrorCode", dwErrorCode);
    EndPipeline(it, dwErrorCode);
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnUploadFailed(DWORD dwRequestId, BSTR bsFile, DWORD dwCode) {
    auto it = m_mapExportingInfo.find(CJMStringW(bsFile == nullptr ? L"" : bsFile));
    if (it == m_mapExportingInfo.end() || it->second.bDownload || it->second.dwRequestId != dwRequestId) return E_FAIL;
    PutElapsed(it->second, "dwUploadTime");
    // A zero code would look like success to the sink, so it is replaced by kFailure.
    EndPipeline(it, dwCode != 0 ? dwCode : kFailure);
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OpenPowerpointUrl(IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    const CJMStringW strFileId = StringOf(pData, "strFileId");
    const CJMStringW strMd5 = StringOf(pData, "strMd5");
    DWORD dwFileSize = 0;
    pData->GetDWord("dwFileSize", &dwFileSize);
    // A file already being received is left running: the call succeeds, but the new bag and the
    // sink in it are not taken over.
    if (m_mapExportingInfo.count(strFileId) != 0) return S_OK;
    Dispose();
    ExportingInfo& info = m_mapExportingInfo[strFileId];
    info.dwRequestId = ++g_dwRequestId;
    info.strFileId = strFileId;
    info.strMd5 = strMd5;
    info.u64FileSize = dwFileSize;
    info.bDownload = TRUE;
    info.dwStartTick = GetTickCount();
    info.spData = pData;
    DWORD dwGroupUin = 0;
    DWORD dwGroupCode = 0;
    pData->GetDWord("dwGroupUin", &dwGroupUin);
    pData->GetDWord("dwGroupCode", &dwGroupCode);
    CJMComPtr<IGVideoFileTrans> spTrans;
    BOOL bAccepted = FALSE;
    if (Util::Core::GetService(com::IidOf<IGVideoFileTrans>(), spTrans.ppv()) && spTrans) {
        CJMBSTR bsFileId(strFileId.GetString());
        bAccepted = spTrans->RequestDownloadData(info.dwRequestId, bsFileId.m_str, dwGroupUin, dwGroupCode);
    }
    // A refusal is told both to the download sink and by the result.
    if (!bAccepted) {
        FailDownload(m_mapExportingInfo.find(strFileId), kDocDownloadRefused);
        return E_FAIL;
    }
    return S_OK;
}

// Needs a valid iterator. The bag is held and the record erased before the sink is called, so the
// sink finds the download ended and may start another.
void CHttpDocTlvAbility::FailDownload(InfoMap::iterator it, DWORD dwCode) {
    CJMComPtr<IJMData> spData = it->second.spData;
    m_mapExportingInfo.erase(it);
    if (CJMComPtr<IDocDownloadSink> spSink = DownloadSinkOf(spData)) spSink->OnDocDownloadComplete(-1, dwCode, spData);
}

HRESULT CHttpDocTlvAbility::OnDownloadBegin(DWORD dwRequestId, BSTR bsFileId, BSTR bsHost, BSTR bsDownloadPath,
                                            BSTR bsKey, DWORD dwPort) {
    FOLIO_LOG(2, kLogTag, L"%s | ", L"CHttpDocTlvAbility::OnDownloadBegin");
    auto it = m_mapExportingInfo.find(CJMStringW(bsFileId == nullptr ? L"" : bsFileId));
    // An answer counts only for a download record that still waits under this request number.
    if (it == m_mapExportingInfo.end() || !it->second.bDownload || it->second.dwRequestId != dwRequestId) return E_FAIL;
    ExportingInfo& info = it->second;
    ULONGLONG ullSharerUin = 0;
    if (info.spData) info.spData->GetUInt64("ullSharerUin", &ullSharerUin);
    CJMComPtr<IDocDownloadSink> spSink = DownloadSinkOf(info.spData);
    const CJMStringW strHost(bsHost == nullptr ? L"" : bsHost);
    const CJMStringW strPath(bsDownloadPath == nullptr ? L"" : bsDownloadPath);
    const CJMStringW strKey(bsKey == nullptr ? L"" : bsKey);
    const CJMStringW strCookie = CJMStringW(L"KVR5K=") + strKey + L"; ";
    CFmtString fmt;
    fmt.PropertyStr(L"HOST", strHost.GetString());
    fmt.PropertyDWord(L"PORT", dwPort, L"%d");
    fmt.PropertyStr(L"DOWNLOADURL", strPath.GetString());
    // The template takes part in fixing scheme, host and port, so the finished URL is checked
    // below rather than its pieces.
    const CJMStringW strUrl = fmt.DoFormat(LoadPluginString(L"URL_Folio_DownloadFile").GetString());
    FOLIO_LOG(2, kLogTag, L"%s | DownloadUrl = %s", L"CHttpDocTlvAbility::OnDownloadBegin", strUrl.GetString());
    // The login key goes only to the place the transfer service named, over a safe road.
    if (HoldsBreak(strPath) || HoldsBreak(strKey) || !Folio::Ability::IsDownloadUrlAllowed(strUrl, strHost, dwPort)) {
        FOLIO_LOG(2, kLogTag, L"%s | refused DownloadUrl = %s", L"CHttpDocTlvAbility::OnDownloadBegin",
                  strUrl.GetString());
        // Refused before the cookie reaches the bag or anything is opened; the sink gets
        // kDocDownloadNotOpened.
        FailDownload(it, kDocDownloadNotOpened);
        return E_FAIL;
    }
    if (!info.spData) Util::Data::CreateJMData(&info.spData);
    if (!info.spData) return E_FAIL;
    info.spData->SetDWord("dwInitializeSize", static_cast<DWORD>(info.u64FileSize));
    info.spData->SetString("strCookie", strCookie.GetString());
    info.spData->SetString("strUrl", strUrl.GetString());
    info.spData->SetPtr("pDocDownloadSink", spSink);

    const CJMStringW strTempDir = ConfUtil::GetUserTempDir();
    if (!FS::IsFolder(strTempDir)) FS::CreateFolder(strTempDir);
    CJMStringW strDigest = info.strMd5;
    // Outside text names a local file only as a digest.
    if (!Folio::Ability::IsMd5Text(strDigest)) {
        const std::string id = hearth::WideToUtf8(info.strFileId.GetString());
        BYTE digest[16] = {};
        // The digest is taken from the UTF-8 bytes of the file id, so one id gives the same text
        // each time.
        Folio::Md5Digest(reinterpret_cast<const BYTE*>(id.data()), id.size(), digest);
        strDigest = HexOf(digest);
    }
    // One rand() value fills the upper 32 bits and the other the lower; neither is negative, so
    // they do not disturb each other.
    const ULONGLONG u64Random = (static_cast<ULONGLONG>(std::rand()) << 32) | static_cast<ULONGLONG>(std::rand());
    CJMStringW strName;
    // The name is the user's own number, the random number and the digest, joined by hyphens.
    strName.Format(L"%lu-%I64u-%s.jmdoctlv", Util::Contact::GetSelfUin(), u64Random, strDigest.GetString());
    const CJMStringW strLocal = FS::ConvertToPureFile(strTempDir + strName);
    info.strTlvFile = strLocal;
    // A reference of its own keeps the bag alive if the record is erased while Open runs.
    CJMComPtr<IJMData> spData = info.spData;
    if (FAILED(Open(strLocal.GetString(), 0, spData))) {
        // The record may have ended during Open, so it is looked up again instead of using it or
        // info. If it is gone, the sink is told directly, so the failure is still reported.
        auto again = m_mapExportingInfo.find(CJMStringW(bsFileId == nullptr ? L"" : bsFileId));
        if (again != m_mapExportingInfo.end()) {
            FailDownload(again, kDocDownloadNotOpened);
        } else if (spSink) {
            spSink->OnDocDownloadComplete(-1, kDocDownloadNotOpened, spData);
        }
        return E_FAIL;
    }
    // The record is left in place on success, so another OpenPowerpointUrl for the same id returns
    // at once until a Dispose.
    return S_OK;
}

HRESULT CHttpDocTlvAbility::OnDownloadFailed(DWORD dwRequestId, BSTR bsFileId, DWORD dwCode) {
    auto it = m_mapExportingInfo.find(CJMStringW(bsFileId == nullptr ? L"" : bsFileId));
    if (it == m_mapExportingInfo.end() || !it->second.bDownload || it->second.dwRequestId != dwRequestId) return E_FAIL;
    ExportingInfo& info = it->second;
    // The retry keeps the request number, so its answer still matches the record. A missing
    // service or a refused retry ends the download at once, even when tries are left.
    if (info.dwRetries < kMaxDownloadRetries) {
        ++info.dwRetries;
        DWORD dwGroupUin = 0;
        DWORD dwGroupCode = 0;
        if (info.spData) {
            info.spData->GetDWord("dwGroupUin", &dwGroupUin);
            info.spData->GetDWord("dwGroupCode", &dwGroupCode);
        }
        CJMComPtr<IGVideoFileTrans> spTrans;
        if (Util::Core::GetService(com::IidOf<IGVideoFileTrans>(), spTrans.ppv()) && spTrans) {
            CJMBSTR bsId(info.strFileId.GetString());
            // S_OK means only that another request is under way; the sink hears nothing of the
            // failed try.
            if (spTrans->RequestDownloadData(info.dwRequestId, bsId.m_str, dwGroupUin, dwGroupCode)) return S_OK;
        }
    }
    FailDownload(it, dwCode);
    return E_FAIL;
}
