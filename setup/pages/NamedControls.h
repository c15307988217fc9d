#pragma once
#include <map>
#include <string>
#include <utility>

#include <QLabel>
#include <QString>

namespace zorva {

// Makes the main window's controls under their names and keeps each by name, so the window places
// every control from its rectangle in the geometry.
class NamedControls {
public:
    using Map = std::map<std::string, QWidget*, std::less<>>;

    template <class W, class... Args>
    W* Add(QWidget* parent, const char* name, Args&&... args)
    {
        W* widget = new W(std::forward<Args>(args)..., parent);
        widget->setObjectName(QString::fromLatin1(name));
        byName_[name] = widget;
        return widget;
    }

    QLabel* Caption(QWidget* parent, const char* name, const QString& text, Qt::Alignment align)
    {
        QLabel* label = Add<QLabel>(parent, name, text);
        label->setAlignment(align);
        return label;
    }

    const Map& ByName() const { return byName_; }

private:
    Map byName_;
};

// Captions of editors stand right of centre on the line above their middle.
inline constexpr Qt::Alignment kCaptionBefore = Qt::AlignRight | Qt::AlignTop;

} // namespace zorva
