#include "formtexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include "numbers.h"
#include "texts.h"

namespace marlevo {

namespace {

// The caption text for a Tag, or nullopt when the Tag names no text or the text is an empty
// field.
std::optional<QString> captionFor(const QObject* object) {
    const auto id = textIdOfTag(tagOf(object));
    if (!id)
        return std::nullopt;
    const QVariant text = GetText(*id);
    if (!text.isValid() || text.isNull())
        return std::nullopt;
    return text.toString();
}

void setCaption(QWidget* w, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(caption);
    }
}

void captionChildren(QObject* parent) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        try {
            if (const auto caption = captionFor(w))
                setCaption(w, *caption);
        } catch (const std::exception&) {
            // A control that cannot be captioned keeps its caption; the next one follows.
        }
        captionChildren(w);
    }
}

}  // namespace

QString tagOf(const QObject* object) {
    if (!object)
        return {};
    const QVariant tag = object->property(kTagProperty);
    return tag.isValid() ? tag.toString() : QString();
}

std::optional<qint32> textIdOfTag(const QString& tag) {
    const auto number = parseNumber(tag);
    if (!number)
        return std::nullopt;
    return roundToInt32(*number);
}

void SetFormTexts(QWidget* window) {
    if (!window)
        return;
    try {
        if (const auto caption = captionFor(window))
            window->setWindowTitle(*caption);
    } catch (const std::exception&) {
        // The designed title stays.
    }
    captionChildren(window);
}

}  // namespace marlevo
