#pragma once

#include <QFont>
#include <QString>

// Players' and favourites' names set into the application's English sentences.
namespace name_text {

// The widest a name may be in a dialog's sentence: within the text of the narrowest dialog
// (280 wide), so that a name is never cut by the dialog's edge; the rest of the sentence
// may wrap below it.
inline constexpr int kDialogNameWidth = 200;

// The name set apart from the sentence around it (Unicode first-strong isolate), so that a
// name written right to left, or starting with digits or a symbol, leaves the sentence's own
// order alone: "عربى wins Leg!" reads left to right with the name in its own direction.
QString isolated(const QString& name);

// The name, cut to at most maxWidth at the given font and ended with "…" where it is wider,
// then isolated. A cut never splits a letter from its marks or an emoji sequence.
QString fitted(const QString& name, const QFont& font, int maxWidth);

} // namespace name_text
