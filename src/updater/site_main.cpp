// make-update-site RELEASE_DIR SITE_DIR --main NAME
#include <QCoreApplication>
#include <QTextStream>

#include "updater/site_builder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout), err(stderr);
    if (args.size() != 5 || args[3] != QLatin1String("--main")) {
        err << "usage: make-update-site RELEASE_DIR SITE_DIR --main NAME\n"
               "  Writes SITE_DIR/uplist.txt and one SITE_DIR/{name}.rar per file of RELEASE_DIR;\n"
               "  NAME (relative to RELEASE_DIR) is the program UPDATE closes and starts again.\n"
               "  Serve SITE_DIR where the update list address points (for example .../ros/).\n";
        return 2;
    }
    const orvex::updater::SiteReport report = orvex::updater::build_site(args[1], args[2], args[4]);
    if (!report.ok) {
        err << "make-update-site: " << report.error << "\n";
        return 1;
    }
    for (const QString& name : report.names) out << name << ".rar\n";
    out << report.names.size() << " files listed in " << args[2] << "/uplist.txt\n";
    return 0;
}
