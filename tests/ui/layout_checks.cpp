#include "layout_checks.h"

#include <QAccessible>
#include <QQuickItem>
#include <QStringList>

namespace qm::testing {
namespace {

// Text metrics and anchored boxes differ by fractions of a pixel.
constexpr qreal slack = 1.0;
// Farther than any window reaches: no limit along that direction.
constexpr qreal unbounded = 1e6;

// An item as it appears on screen.
struct Shown {
    QQuickItem* item = nullptr;
    QRectF box;        // its own box in window coordinates
    QRectF seen;       // the part not clipped away
    QRectF hardClip;   // what clipping ancestors and the window leave, scrolling aside
    bool wholeInView;  // not half scrolled out of a list or page
    QQuickItem* layer; // the popup it belongs to, if any
};

struct Bounds {
    QRectF clip;     // every clip, scroll viewports included
    QRectF hardClip; // clips that are not scroll viewports
    QRectF viewport; // scroll viewports only
    qreal opacity = 1;
    QQuickItem* layer = nullptr;
};

bool contains(const QRectF& outer, const QRectF& inner) {
    return outer.adjusted(-slack, -slack, slack, slack).contains(inner);
}

// Popups, their dimmed backdrops and items raised well above their siblings
// (banners, passing notices) lie over the page on purpose; what they cover is
// compared only with what lies in the same layer.
bool floatsAbove(QQuickItem* item) {
    return item->inherits("QQuickPopupItem") || item->z() >= 10 ||
           (item->parentItem() && item->parentItem()->inherits("QQuickOverlay"));
}

void collect(QQuickItem* item, Bounds bounds, std::vector<Shown>& out) {
    bounds.opacity *= item->opacity();
    if (!item->isVisible() || bounds.opacity < 0.01) {
        return;
    }
    if (floatsAbove(item)) {
        bounds.layer = item;
    }
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF seen = box & bounds.clip;
    if (!seen.isEmpty()) {
        out.push_back(
            {item, box, seen, bounds.hardClip, contains(bounds.viewport, box), bounds.layer});
    }
    // Anything outside a scrolling area's viewport is off screen, clipped or not;
    // along a direction it cannot scroll in, the viewport cuts like any clip.
    if (item->inherits("QQuickFlickable")) {
        const bool scrollsAcross = item->property("contentWidth").toReal() > box.width() + slack;
        const bool scrollsDown = item->property("contentHeight").toReal() > box.height() + slack;
        const QRectF across(box.x(), -unbounded, box.width(), 2 * unbounded);
        const QRectF down(-unbounded, box.y(), 2 * unbounded, box.height());
        const QRectF anywhere(-unbounded, -unbounded, 2 * unbounded, 2 * unbounded);
        bounds.clip &= box;
        bounds.viewport &= (scrollsAcross ? across : anywhere) & (scrollsDown ? down : anywhere);
        bounds.hardClip &= (scrollsAcross ? anywhere : across) & (scrollsDown ? anywhere : down);
    } else if (item->clip()) {
        bounds.clip &= box;
        bounds.hardClip &= box;
    }
    for (QQuickItem* child : item->childItems()) {
        collect(child, bounds, out);
    }
}

std::vector<Shown> shownItems(QQuickWindow* window) {
    std::vector<Shown> out;
    if (!window) {
        return out;
    }
    const QRectF whole(0, 0, window->width(), window->height());
    const QRectF unscrolled(-unbounded, -unbounded, 2 * unbounded, 2 * unbounded);
    collect(window->contentItem(), {whole, whole, unscrolled}, out);
    return out;
}

// A button without a name of its own is announced by its text, as Qt does
// once a screen reader is running (which it is not in a test).
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(item);
    const QString name = access ? access->text(QAccessible::Name).trimmed() : QString();
    return name.isEmpty() && item->inherits("QQuickAbstractButton")
               ? item->property("text").toString().trimmed()
               : name;
}

QString shortened(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.size() > 40 ? text.left(39) + QChar(0x2026) : text;
}

// "appShell/main/todayScreen > Renew passport [QQuickText]"
std::string describe(QQuickItem* item) {
    QString label = item->objectName();
    if (label.isEmpty()) {
        label = shortened(accessibleName(item));
    }
    if (label.isEmpty()) {
        label = QLatin1Char('"') + shortened(item->property("text").toString()) + QLatin1Char('"');
    }
    QStringList path;
    for (QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        if (!above->objectName().isEmpty()) {
            path.prepend(above->objectName());
        }
    }
    return (path.join(QLatin1Char('/')) + QStringLiteral(" > ") + label + QStringLiteral(" [") +
            QLatin1String(item->metaObject()->className()) + QLatin1Char(']'))
        .toStdString();
}

std::string size(QSizeF value) {
    return QStringLiteral("%1x%2")
        .arg(value.width(), 0, 'f', 1)
        .arg(value.height(), 0, 'f', 1)
        .toStdString();
}

bool isText(const Shown& shown) {
    return shown.item->inherits("QQuickText") && !shown.item->property("text").toString().isEmpty();
}

bool takesFocus(QQuickItem* item) {
    if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay")) {
        return false;
    }
    const QVariant policy = item->property("focusPolicy");
    return item->activeFocusOnTab() || (policy.isValid() && policy.toInt() != Qt::NoFocus);
}

// Text accepts presses only to report links; it is read, not operated.
bool takesInput(QQuickItem* item) {
    if (!item->isEnabled() || item->inherits("QQuickFlickable") || item->inherits("QQuickText") ||
        item->inherits("QQuickOverlay") || item->inherits("QQuickPopupItem")) {
        return false;
    }
    return item->acceptedMouseButtons() != Qt::NoButton || takesFocus(item);
}

// Whether `a` is painted over `b`: siblings stack by z, then by their order.
bool isAbove(QQuickItem* a, QQuickItem* b) {
    for (QQuickItem* upper = a; upper->parentItem(); upper = upper->parentItem()) {
        QQuickItem* common = upper->parentItem();
        if (!common->isAncestorOf(b)) {
            continue;
        }
        QQuickItem* lower = b;
        while (lower->parentItem() != common) {
            lower = lower->parentItem();
        }
        const QList<QQuickItem*> siblings = common->childItems();
        return upper->z() != lower->z() ? upper->z() > lower->z()
                                        : siblings.indexOf(upper) > siblings.indexOf(lower);
    }
    return false;
}

// The control on top always gets the press. The one below still works when
// it is a larger control the upper one sits on (a button on a pressable
// card), or a pointer-only area (no focus stop: a drag handle, a press
// catcher) that keeps some of its area free.
bool hides(const Shown& a, const Shown& b) {
    const QRectF common = a.seen & b.seen;
    if (common.width() <= slack || common.height() <= slack) {
        return false;
    }
    const Shown& upper = isAbove(a.item, b.item) ? a : b;
    const Shown& lower = &upper == &a ? b : a;
    const bool backdrop = !takesFocus(lower.item) && !contains(upper.seen, lower.seen);
    return !backdrop && !contains(lower.seen, upper.seen);
}

} // namespace

std::vector<std::string> cutTexts(QQuickWindow* window) {
    std::vector<std::string> faults;
    for (const Shown& shown : shownItems(window)) {
        if (!isText(shown) || !shown.wholeInView) {
            continue;
        }
        const QSizeF content(shown.item->property("contentWidth").toReal(),
                             shown.item->property("contentHeight").toReal());
        const QSizeF box = shown.box.size();
        if (content.width() > box.width() + slack || content.height() > box.height() + slack) {
            faults.push_back(describe(shown.item) + ": text of " + size(content) + " in a box of " +
                             size(box));
        } else if (!contains(shown.hardClip, shown.box)) {
            faults.push_back(describe(shown.item) + ": box sticks out of a clipping item or " +
                             "the window");
        }
    }
    return faults;
}

std::vector<std::string> overlappingControls(QQuickWindow* window) {
    std::vector<Shown> controls;
    for (const Shown& shown : shownItems(window)) {
        if (takesInput(shown.item)) {
            controls.push_back(shown);
        }
    }
    std::vector<std::string> faults;
    for (auto a = controls.begin(); a != controls.end(); ++a) {
        for (auto b = a + 1; b != controls.end(); ++b) {
            if (a->layer != b->layer || a->item->isAncestorOf(b->item) ||
                b->item->isAncestorOf(a->item)) {
                continue;
            }
            if (hides(*a, *b)) {
                faults.push_back(describe(a->item) + " overlaps " + describe(b->item) + " by " +
                                 size((a->seen & b->seen).size()));
            }
        }
    }
    return faults;
}

std::vector<std::string> unnamedControls(QQuickWindow* window) {
    std::vector<std::string> faults;
    for (const Shown& shown : shownItems(window)) {
        if (shown.item->isEnabled() && takesFocus(shown.item) &&
            accessibleName(shown.item).isEmpty()) {
            faults.push_back(describe(shown.item) + ": takes the focus but has no accessible name");
        }
    }
    return faults;
}

std::vector<std::string> layoutFaults(QQuickWindow* window) {
    // What a person sees is a drawn frame: drawing one first lays out every row and
    // column still waiting for it, however busy the machine is.
    window->grabWindow();
    std::vector<std::string> faults = cutTexts(window);
    for (auto more : {overlappingControls(window), unnamedControls(window)}) {
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

} // namespace qm::testing
