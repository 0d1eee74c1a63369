#pragma once
// Shows one drawing page: paints its image at its size, shows and hides with
// its flag, and hands the pointer over the page on to it in the page's user
// units. Where the view sits is the window's layout; how big the page is, the
// page's own.
#include <QPointer>
#include <QWidget>

class Page;

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(Page* page, QWidget* parent = nullptr);
    Page* page() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<Page> page_;
};
