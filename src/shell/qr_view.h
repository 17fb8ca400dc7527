// A client picker and the QR code of the picked client's text, for pages
// that hand out configurations a phone scans.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "qr/qr_code.h"

class QComboBox;
class QLabel;

namespace orvex::shell {

// The code as black modules on white with the standard quiet zone of four
// modules, each module `scale` pixels wide.
QImage qr_image(const qr::QrCode& code, int scale);

class QrView : public QWidget {
    Q_OBJECT
public:
    explicit QrView(QWidget* parent = nullptr);

    // Rows are {name, text}.
    void set_clients(const std::vector<std::vector<std::string>>& clients);
    const std::vector<std::vector<std::string>>& clients() const { return clients_; }
    int selected() const;
    void select(int index);

private:
    std::vector<std::vector<std::string>> clients_;
    QComboBox* picker_;
    QLabel* picture_;
    void show_code();
};

}  // namespace orvex::shell
