// make-update-site RELEASE_DIR SITE_DIR --main NAME [--key FILE]
// make-update-site --new-key FILE
// make-update-site --sign LIST --key FILE
#include <QCoreApplication>
#include <QTextStream>

#include "updater/site_builder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout), err(stderr);
    if (args.size() == 3 && args[1] == QLatin1String("--new-key")) {
        const QString why = orvex::updater::write_new_keys(args[2]);
        if (!why.isEmpty()) {
            err << "make-update-site: " << why << "\n";
            return 1;
        }
        out << "secret key in " << args[2] << " (keep it off the site), public key in " << args[2] << ".pub\n";
        return 0;
    }
    if (args.size() == 5 && args[1] == QLatin1String("--sign") && args[3] == QLatin1String("--key")) {
        QString why;
        const std::string key = orvex::updater::read_secret_key(args[4], why);
        if (key.empty() || !(why = orvex::updater::sign_list_file(args[2], key)).isEmpty()) {
            err << "make-update-site: " << why << "\n";
            return 1;
        }
        out << "signed in " << args[2] << ".sig\n";
        return 0;
    }
    const bool keyed = args.size() == 7 && args[5] == QLatin1String("--key");
    if ((args.size() != 5 && !keyed) || args[3] != QLatin1String("--main")) {
        err << "usage: make-update-site RELEASE_DIR SITE_DIR --main NAME [--key FILE]\n"
               "       make-update-site --new-key FILE\n"
               "       make-update-site --sign LIST --key FILE\n"
               "  Writes SITE_DIR/uplist.txt and one SITE_DIR/{name}.rar per file of RELEASE_DIR;\n"
               "  NAME (relative to RELEASE_DIR) is the program UPDATE closes and starts again.\n"
               "  Serve SITE_DIR where the update list address points (for example .../ros/).\n"
               "  --key FILE signs the list with the secret key in FILE (SITE_DIR/uplist.txt.sig);\n"
               "  UPDATE installs nothing from a list without a good signature.\n"
               "  --new-key FILE writes a key pair: FILE (owner-only) and FILE.pub.\n"
               "  --sign LIST signs a list edited by hand: LIST.sig beside it.\n";
        return 2;
    }
    std::string key;
    if (keyed) {
        QString why;
        key = orvex::updater::read_secret_key(args[6], why);
        if (key.empty()) {
            err << "make-update-site: " << why << "\n";
            return 1;
        }
    }
    const orvex::updater::SiteReport report = orvex::updater::build_site(args[1], args[2], args[4], key);
    if (!report.ok) {
        err << "make-update-site: " << report.error << "\n";
        return 1;
    }
    for (const QString& name : report.names) out << name << ".rar\n";
    out << report.names.size() << " files listed in " << args[2] << "/uplist.txt"
        << (keyed ? " and signed in uplist.txt.sig\n" : " (not signed: UPDATE will refuse it)\n");
    return 0;
}
