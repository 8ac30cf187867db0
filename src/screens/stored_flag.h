#pragma once

#include <QVariant>
#include <optional>

// A yes/no read back from the preferences. The INI store gives back what it wrote as text,
// "true" as well as true; anything else is no flag at all, and the caller keeps its default.
std::optional<bool> storedFlag(const QVariant& value);
