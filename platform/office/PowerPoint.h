// The presentation program's typed automation interfaces, as far as the plug-in drives them:
// the application, its collection of open presentations, a presentation and its page set-up.
// A failed call returns its code and leaves a description for GetErrorDescription
// (com/ComRuntime.h), as an automation error does.
#pragma once

#include "com/ComRuntime.h"
#include "com/Unknown.h"

namespace PowerPoint {

// The automation server's class and its application interface.
FOLIO_DEFINE_GUID(CLSID_Application, "{91493441-5A91-11CF-8700-00AA0060263B}");

enum MsoTriState : INT { msoFalse = 0, msoTrue = -1, msoCTrue = 1 };
enum PpSlideSizeType : INT {
    ppSlideSizeOnScreen = 1,
    ppSlideSizeCustom = 7,
    ppSlideSizeOnScreen16x9 = 15,
    ppSlideSizeOnScreen16x10 = 16,
};

struct PageSetup : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_SlideSize(PpSlideSizeType* pSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SlideHeight(float* pPoints) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SlideWidth(float* pPoints) = 0;
};

struct _Presentation : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_PageSetup(PageSetup** ppPageSetup) = 0;
    // Writes one picture per slide ("Slide1.<FILTER>", ...) into the folder, created when missing.
    virtual HRESULT STDMETHODCALLTYPE Export(BSTR bsPath, BSTR bsFilterName, INT nScaleWidth, INT nScaleHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE Save() = 0;
};

struct Presentations : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(INT* pnCount) = 0;
    // Item 1 is the first open presentation.
    virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, _Presentation** ppPresentation) = 0;
    virtual HRESULT STDMETHODCALLTYPE Open(BSTR bsFileName, MsoTriState readOnly, MsoTriState untitled,
                                           MsoTriState withWindow, _Presentation** ppPresentation) = 0;
};

struct _Application : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* pbsVersion) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Presentations(Presentations** ppPresentations) = 0;
};

}  // namespace PowerPoint

FOLIO_DECLARE_IID(PowerPoint::_Application, "{91493442-5A91-11CF-8700-00AA0060263B}");
FOLIO_DECLARE_IID(PowerPoint::Presentations, "{91493462-5A91-11CF-8700-00AA0060263B}");
FOLIO_DECLARE_IID(PowerPoint::_Presentation, "{9149349D-5A91-11CF-8700-00AA0060263B}");
FOLIO_DECLARE_IID(PowerPoint::PageSetup, "{91493451-5A91-11CF-8700-00AA0060263B}");
