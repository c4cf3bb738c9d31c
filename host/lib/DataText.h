// One-line descriptions of property bags and GUIDs for the timeline.
#pragma once

#include <string>

#include "hearth/JMData.h"

namespace host {

// "{dwUin=10001, strName="x", pData={...}}"; "null" for a null bag. Nesting is cut at a few levels.
std::string DescribeData(IJMData* data);

std::string GuidText(const GUID& guid);

// "0x80004005"
std::string HresultText(HRESULT hr);

}  // namespace host
