// Captions of a window and its controls from their Tags.
//
// A window or control names the text id of its caption in its dynamic property "Tag" (a
// string, set in Designer or in code). SetFormTexts sets the window's title and then, in the
// window's control order (children in creation order, depth first), the caption of every
// control whose Tag is a number: the text of buttons, check boxes, radio buttons and labels,
// the title of group boxes. A Tag that is empty or not a number ("ONE"), a control without a
// caption (text boxes, lists, ...) and windows inside the window are left alone; a text that
// is an empty field in the table leaves the caption as designed. Never fails.
#pragma once

#include <QString>
#include <optional>

class QObject;
class QWidget;

namespace marlevo {

inline constexpr const char* kTagProperty = "Tag";

// The Tag of a widget ("" when it has none).
QString tagOf(const QObject* object);
// The text id a Tag names: a number in the locale's form, rounded to a whole number; nullopt
// for an empty or non-numeric Tag.
std::optional<qint32> textIdOfTag(const QString& tag);

void SetFormTexts(QWidget* window);

}  // namespace marlevo
