// Stands in for Qt's QML integration header where qt6-declarative-dev is not installed: the
// speech module registers nothing with QML, so the type's mark is empty.
#pragma once

#ifndef QML_ELEMENT
#define QML_ELEMENT
#endif
