#include "HubServer.h"
#include "HubService.h"
#include "HubWriter.h"
#include "OrderStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "tessivar-hub: %s\n", qUtf8Printable(message));
    return 1;
}

// "HOST:PORT", the host possibly in brackets (IPv6) or "localhost".
bool parseListen(const QString& text, QHostAddress* address, quint16* port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint number = text.mid(colon + 1).toUInt(&ok);
    if (!ok || number > 65535)
        return false;
    if (host == QLatin1String("localhost"))
        *address = QHostAddress(QHostAddress::LocalHost);
    else if (!address->setAddress(host))
        return false;
    *port = static_cast<quint16>(number);
    return true;
}

QString hostText(const QHostAddress& address)
{
    const QString text = address.toString();
    return address.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + text + QLatin1Char(']')
                                                               : text;
}

// A whole number from 1 to 100000, else 0.
int positive(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value <= 100000 ? value : 0;
}

// A whole number from 1 to 10,000,000 for a count of stored rows, else 0.
qint64 rowBound(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 && value <= 10000000 ? value : 0;
}

// A carrier id as the operator typed it, without leading zeros; empty
// (after saying so) when it is not one.
QString carrierArgument(const char* option, const QString& carrier)
{
    bool ok = false;
    const quint64 id = carrier.toULongLong(&ok);
    if (ok && id != 0)
        return QString::number(id);
    fail(QStringLiteral("--%1 wants a carrier id, got \"%2\"").arg(QString::fromLatin1(option), carrier));
    return {};
}

int releaseCarrier(const QString& db, const QString& carrier)
{
    const QString text = carrierArgument("release-carrier", carrier);
    if (text.isEmpty())
        return 1;
    OrderStore store(db);
    try {
        store.open();
        const bool released = store.transaction([&] { return store.release(text); });
        std::printf("%s\n", qUtf8Printable(released ? QStringLiteral("released carrier %1").arg(text)
                                                    : QStringLiteral("carrier %1 was not bound").arg(text)));
    } catch (const StoreError& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}

// Binds a carrier to the owner's code read from the first line of standard
// input (kept off the command line, where other users of the machine see it).
int bindCarrier(const QString& db, const QString& carrier)
{
    const QString text = carrierArgument("bind-carrier", carrier);
    if (text.isEmpty())
        return 1;
    QTextStream in(stdin);
    const QString code = in.readLine().trimmed();
    if (code.isEmpty() || code.size() > HubService::kMaxCodeLength)
        return fail(
            QStringLiteral("--bind-carrier reads the owner's code (1 to %1 characters) from the first "
                           "line of standard input")
                .arg(HubService::kMaxCodeLength));
    OrderStore store(db);
    try {
        store.open();
        store.transaction([&] {
            store.lockCarrier(text);
            store.rebind(text, HubService::newBinding(code));
        });
        std::printf("%s\n", qUtf8Printable(QStringLiteral("bound carrier %1").arg(text)));
    } catch (const StoreError& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessivar-hub"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSIVAR_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Kelvane order hub for Tessivar clients (POST /ED/KVN.php)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listenOption(
        QStringLiteral("listen"), QStringLiteral("Address and port to listen on; port 0 picks a free one."),
        QStringLiteral("HOST:PORT"));
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral("The orders: an SQLite file (created when missing) or a PostgreSQL URL "
                       "postgresql://USER:PASSWORD@HOST:PORT/DATABASE (parts left out come from the PG* "
                       "environment variables)."),
        QStringLiteral("FILE|URL"));
    const QCommandLineOption versionTextOption(
        QStringLiteral("version-text"),
        QStringLiteral("Answer to check_version (default %1).").arg(QStringLiteral(TESSIVAR_VERSION_TEXT)),
        QStringLiteral("TEXT"), QStringLiteral(TESSIVAR_VERSION_TEXT));
    const QCommandLineOption maxConnectionsOption(QStringLiteral("max-connections"),
                                                  QStringLiteral("Connections served at once (default 256)."),
                                                  QStringLiteral("N"), QStringLiteral("256"));
    const QCommandLineOption maxPerAddressOption(
        QStringLiteral("max-per-address"),
        QStringLiteral("Connections one client address may hold (default 16)."), QStringLiteral("N"),
        QStringLiteral("16"));
    const QCommandLineOption idleOption(
        QStringLiteral("idle-timeout"),
        QStringLiteral("Seconds within which a whole request must arrive (default 15)."),
        QStringLiteral("SECONDS"), QStringLiteral("15"));
    const QCommandLineOption releaseOption(
        QStringLiteral("release-carrier"),
        QStringLiteral("Forget the owner's code of a carrier in --db, then exit (no --listen)."),
        QStringLiteral("ID"));
    const QCommandLineOption bindOption(
        QStringLiteral("bind-carrier"),
        QStringLiteral("Bind a carrier in --db to the owner's code read from standard input (replacing any "
                       "code it had), then exit (no --listen)."),
        QStringLiteral("ID"));
    const QCommandLineOption writesOption(
        QStringLiteral("writes-per-minute"),
        QStringLiteral(
            "Changes and owner's code checks one client address may make per minute (default 60)."),
        QStringLiteral("N"), QStringLiteral("60"));
    const HubRules defaults;
    const QCommandLineOption maxSaleOption(
        QStringLiteral("max-sale"),
        QStringLiteral("The most units one report by anyone but the owner may take off an order (default %1, "
                       "the largest cargo hold).")
            .arg(defaults.maxSale),
        QStringLiteral("UNITS"), QString::number(defaults.maxSale));
    const QCommandLineOption saleKeysOption(
        QStringLiteral("max-sale-keys"),
        QStringLiteral("Sale keys kept in all (default %1).").arg(defaults.maxSaleKeys), QStringLiteral("N"),
        QString::number(defaults.maxSaleKeys));
    const QCommandLineOption carrierSaleKeysOption(
        QStringLiteral("max-sale-keys-per-carrier"),
        QStringLiteral("Sale keys kept per carrier (default %1).").arg(defaults.maxSaleKeysPerCarrier),
        QStringLiteral("N"), QString::number(defaults.maxSaleKeysPerCarrier));
    parser.addOptions({listenOption, dbOption, versionTextOption, maxConnectionsOption, maxPerAddressOption,
                       idleOption, releaseOption, bindOption, writesOption, maxSaleOption, saleKeysOption,
                       carrierSaleKeysOption});
    parser.process(app);

    if (!parser.isSet(dbOption))
        return fail(QStringLiteral("--db FILE|URL is required (see --help)"));
    if (parser.isSet(releaseOption))
        return releaseCarrier(parser.value(dbOption), parser.value(releaseOption));
    if (parser.isSet(bindOption))
        return bindCarrier(parser.value(dbOption), parser.value(bindOption));
    if (!parser.isSet(listenOption))
        return fail(QStringLiteral("--listen HOST:PORT and --db FILE|URL are required (see --help)"));
    QHostAddress address;
    quint16 port = 0;
    if (!parseListen(parser.value(listenOption), &address, &port))
        return fail(QStringLiteral("--listen wants HOST:PORT, got \"%1\"").arg(parser.value(listenOption)));
    const int maxConnections = positive(parser.value(maxConnectionsOption));
    const int maxPerAddress = positive(parser.value(maxPerAddressOption));
    const int idleSeconds = positive(parser.value(idleOption));
    const int writesPerMinute = positive(parser.value(writesOption));
    if (maxConnections == 0 || maxPerAddress == 0 || idleSeconds == 0 || idleSeconds > 3600 ||
        writesPerMinute == 0)
        return fail(QStringLiteral("--max-connections, --max-per-address, --idle-timeout and "
                                   "--writes-per-minute want a whole number from 1 to 100000 (--idle-timeout "
                                   "at most 3600)"));
    HubRules rules;
    rules.maxSale = positive(parser.value(maxSaleOption));
    rules.maxSaleKeys = rowBound(parser.value(saleKeysOption));
    rules.maxSaleKeysPerCarrier = rowBound(parser.value(carrierSaleKeysOption));
    if (rules.maxSale == 0 || rules.maxSaleKeys == 0 || rules.maxSaleKeysPerCarrier == 0)
        return fail(QStringLiteral("--max-sale wants a whole number from 1 to 100000, --max-sale-keys and "
                                   "--max-sale-keys-per-carrier one from 1 to 10000000"));

    OrderStore store(parser.value(dbOption));
    try {
        store.open();
    } catch (const StoreError& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    HubService service(store, parser.value(versionTextOption), rules);
    HubWriter writer(parser.value(dbOption), parser.value(versionTextOption), rules);
    try {
        writer.open();
    } catch (const StoreError& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    HubServer server(service);
    server.setWriter(&writer);
    server.setMaxConnections(maxConnections);
    server.setMaxConnectionsPerAddress(maxPerAddress);
    server.setIdleTimeoutMs(idleSeconds * 1000);
    server.setWritesPerMinute(writesPerMinute);
    if (!server.listen(address, port))
        return fail(
            QStringLiteral("cannot listen on %1: %2").arg(parser.value(listenOption), server.errorString()));

    // Whoever started the hub (a script, a test) reads the chosen port here.
    std::printf("listening on %s:%u\n", qUtf8Printable(hostText(server.address())), unsigned{server.port()});
    std::fflush(stdout);
    return app.exec();
}
