// The document-share ability the host calls: its manager, the ability's numbered requests and
// the sink a page-file download reports to.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Told of a page-file download: the header is page -2, a failure of the whole file page -1.
// The bag carries "dwDownloadTime", "dwPageNum" and, for a finished page, "pTexture".
struct IDocDownloadSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnDocDownloadProgress(int nPage, DWORD dwPercent, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDocDownloadComplete(int nPage, DWORD dwCode, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IDocDownloadSink, "{C52A722A-425D-4341-B468-93AC6E022B9D}");

// Download codes besides 0 and the HTTP client's own.
constexpr DWORD kDocDownloadRestartFailed = 0xFFFFFFFF;
constexpr DWORD kDocDownloadNoAddress = 0xFFFFFFFC;
constexpr DWORD kDocDownloadNotStarted = 0xFFFFFFFA;
constexpr DWORD kDocDownloadRefused = 0xFFFFFFF9;
constexpr DWORD kDocDownloadNotOpened = 0xFFFFFFFE;

// The ability: Invoke takes a request number (1 to 9) and its bag.
struct IFolioAbilityLogic : IDispatch {
    using IDispatch::Invoke;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DWORD dwId, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE Dispose() = 0;
};
FOLIO_DECLARE_IID(IFolioAbilityLogic, "{B808B209-6F25-4F06-9592-2A6B66F5BCF9}");
// The second identifier the ability answers with itself.
FOLIO_DEFINE_GUID(IID_FolioAbilityLogic2, "{266CE677-C8FC-4EFD-883E-01B3AD510813}");

// The ability requests.
enum EFolioAbilityRequest : DWORD {
    kAbilityGetPowerpointVersion = 1,
    kAbilityPrestartPowerpoint = 2,
    kAbilityGetSupportedFileTypes = 3,
    kAbilityExportPowerpoint = 4,
    kAbilityUploadPowerpoint = 5,
    kAbilityOpenPowerpointUrl = 6,
    kAbilityGetPageData = 7,
    kAbilityGetFileState = 8,
    kAbilityDispose = 9,
};

// Hands out abilities: one shared, or a new one per call with the bag's "bNewInstance".
struct ICommonAbilityMgr : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE GetAbility(IFolioAbilityLogic** ppAbility, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(ICommonAbilityMgr, "{DC13D608-2940-456D-B345-E4091C42587E}");
FOLIO_DEFINE_GUID(CLSID_CommonAbilityMgr, "{252ABBDB-8D6D-44BD-8CE7-13FF48CD38D3}");

// The extension point of the manager: types 1 to 4 with number 1 give an ability as GetAbility does.
struct IFolioExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QuerySpecialLogic(DWORD dwType, DWORD dwNumber, IFolioAbilityLogic** ppLogic,
                                                        IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IFolioExt, "{7D016F8C-8887-420F-8291-DEF72D7911D4}");
