// The word processor and the spreadsheet program, driven by late binding (IDispatch): the
// suite's own class of each and the two classes a compatible product registers.
#pragma once

#include "com/ComRuntime.h"
#include "com/Unknown.h"

namespace OfficeDocApps {

FOLIO_DEFINE_GUID(CLSID_WordApplication, "{000209FF-0000-0000-C000-000000000046}");
FOLIO_DEFINE_GUID(CLSID_WordCompatible1, "{000209FF-0000-4B30-A977-D214852036FE}");
FOLIO_DEFINE_GUID(CLSID_WordCompatible2, "{000209FF-0000-4B30-A977-D214852036FF}");
FOLIO_DEFINE_GUID(CLSID_ExcelApplication, "{00024500-0000-0000-C000-000000000046}");
FOLIO_DEFINE_GUID(CLSID_ExcelCompatible1, "{45540001-5750-5300-4B49-4E47534F4654}");
FOLIO_DEFINE_GUID(CLSID_ExcelCompatible2, "{45540001-5750-5300-4B49-4E47534F4655}");

inline constexpr const GUID* kWordClasses[] = {&CLSID_WordApplication, &CLSID_WordCompatible1, &CLSID_WordCompatible2};
inline constexpr const GUID* kExcelClasses[] = {&CLSID_ExcelApplication, &CLSID_ExcelCompatible1,
                                                &CLSID_ExcelCompatible2};

}  // namespace OfficeDocApps
