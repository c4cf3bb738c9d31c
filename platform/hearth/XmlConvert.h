// XML text into a property bag, the shape the host gives configuration files.
//
// The root element becomes the bag. In every bag made from an element, each attribute is a
// text field under its name, and the child elements of one name form an array of that name
// holding one bag per child, in document order, made the same way. Texts between elements are
// not kept. Elements nested deeper than kMaxXmlDepth below the root are left out.
#pragma once

#include "com/Export.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

namespace Util::Convert {

constexpr int kMaxXmlDepth = 32;

// A new bag in *ppData; FALSE (and null) for a null output, text that is not well-formed XML or
// has no single root element.
FOLIO_EXPORT BOOL ConvertXMLStrToJMData(const CJMStringW& strXml, IJMData** ppData);

}  // namespace Util::Convert
