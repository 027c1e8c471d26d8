#pragma once
// TkvWaitingAnimate: the small activity icon. It paints the picture "STATIC_ICON" at its top-left
// corner; the animation of the control set is not drawn (Active only records the wish).

#include <QPixmap>
#include <QWidget>

namespace kv {

class TkvWaitingAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TkvWaitingAnimate(QWidget* parent = nullptr);

    bool Active() const { return fActive; }
    void SetActive(bool value) { fActive = value; }
    int AnimationSpeed() const { return fAnimationSpeed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fActive = false;
    int fAnimationSpeed = 150;
    QPixmap fStaticIconPng;  // loaded once
};

}  // namespace kv
