#include "shell/qr_view.h"

#include <QComboBox>
#include <algorithm>
#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>

namespace orvex::shell {

namespace {

constexpr int quiet_zone = 4;  // modules of white around the code, as scanners expect
constexpr int shown_side = 180;  // pixels the code takes on the page

}  // namespace

QImage qr_image(const qr::QrCode& code, int scale) {
    const int side = (code.size + 2 * quiet_zone) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.at(x, y))
                for (int dy = 0; dy < scale; ++dy) {
                    uchar* line = image.scanLine((y + quiet_zone) * scale + dy);
                    std::fill_n(line + (x + quiet_zone) * scale, scale, uchar{0});
                }
    return image;
}

QrView::QrView(QWidget* parent) : QWidget(parent), picker_(new QComboBox), picture_(new QLabel) {
    picker_->setObjectName("qrClients");
    picture_->setObjectName("qrImage");
    picture_->setFixedSize(shown_side, shown_side);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setText("(生成脚本后显示二维码)");
    picture_->setWordWrap(true);
    auto* choice = new QVBoxLayout;
    choice->addWidget(new QLabel("客户端二维码:"));
    choice->addWidget(picker_);
    choice->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choice);
    layout->addWidget(picture_);
    layout->addStretch(1);
    connect(picker_, &QComboBox::currentIndexChanged, this, [this] { show_code(); });
}

void QrView::set_clients(const std::vector<std::vector<std::string>>& clients) {
    clients_ = clients;
    const QSignalBlocker quiet(picker_);
    picker_->clear();
    for (const auto& client : clients_) picker_->addItem(QString::fromStdString(client[0]));
    show_code();
}

int QrView::selected() const { return picker_->currentIndex(); }

void QrView::select(int index) {
    picker_->setCurrentIndex(index);
    show_code();
}

void QrView::show_code() {
    const int i = picker_->currentIndex();
    if (i < 0 || i >= static_cast<int>(clients_.size())) {
        picture_->setPixmap({});
        picture_->setText("(生成脚本后显示二维码)");
        return;
    }
    const qr::QrCode code = qr::encode(clients_[static_cast<std::size_t>(i)][1]);
    const int scale = std::max(1, shown_side / (code.size + 2 * quiet_zone));
    picture_->setPixmap(QPixmap::fromImage(qr_image(code, scale)));
}

}  // namespace orvex::shell
