#include "OrderStore.h"

#include "CommodityKey.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <atomic>

namespace {

// 1: orders only. 2: commodity keys in the orders, sales, carrier owners and
// the orders' version counter. 3: sale keys per carrier (the global ones of
// 2 are dropped), the record of changes, sold-out lines kept at count 0.
constexpr int kSchemaVersion = 3;

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

[[noreturn]] void raise(const QString& what, const QSqlError& error)
{
    throw StoreError((what + QStringLiteral(": ") + error.text()).toStdString());
}

const QString kColumns =
    QStringLiteral("id, cmdr, fc, carrier_id, location, action, commodity, commodity_key, count, price");

// The tables of schema 3; `id` is the one column whose type differs.
QStringList schemaStatements(bool postgres)
{
    const QString id = postgres ? QStringLiteral("id BIGSERIAL PRIMARY KEY")
                                : QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT");
    return {
        QStringLiteral("DROP TABLE IF EXISTS sales"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS orders (%1,"
                       "cmdr TEXT NOT NULL, fc TEXT NOT NULL, carrier_id TEXT NOT NULL,"
                       "location TEXT NOT NULL, action TEXT NOT NULL, commodity TEXT NOT NULL,"
                       "commodity_key TEXT NOT NULL DEFAULT '',"
                       "count BIGINT NOT NULL, price BIGINT NOT NULL,"
                       "created_at TEXT NOT NULL, updated_at TEXT NOT NULL)")
            .arg(id),
        QStringLiteral("CREATE INDEX IF NOT EXISTS orders_by_carrier ON orders (carrier_id, action)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS orders_by_age ON orders (count, updated_at)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sale_keys (%1, carrier_id TEXT NOT NULL,"
                       " sale_key TEXT NOT NULL, answer TEXT NOT NULL, created_at BIGINT NOT NULL,"
                       " UNIQUE (carrier_id, sale_key))")
            .arg(id),
        QStringLiteral("CREATE INDEX IF NOT EXISTS sale_keys_by_carrier ON sale_keys (carrier_id, id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS sale_keys_by_age ON sale_keys (created_at)"),
        // Shaped to answer "what happened at my carrier since a time" too.
        QStringLiteral("CREATE TABLE IF NOT EXISTS changes (%1, carrier_id TEXT NOT NULL,"
                       " order_id BIGINT NOT NULL, commodity TEXT NOT NULL, act TEXT NOT NULL,"
                       " address TEXT NOT NULL, cmdr TEXT NOT NULL, at BIGINT NOT NULL,"
                       " count_before BIGINT NOT NULL, count_after BIGINT NOT NULL,"
                       " by_owner INTEGER NOT NULL, undone_at BIGINT NOT NULL DEFAULT 0)")
            .arg(id),
        QStringLiteral("CREATE INDEX IF NOT EXISTS changes_by_carrier ON changes (carrier_id, at)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS changes_by_carrier_id ON changes (carrier_id, id)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS carriers (carrier_id TEXT PRIMARY KEY,"
                       " salt TEXT NOT NULL, code_hash TEXT NOT NULL, bound_at TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS hub_meta (name TEXT PRIMARY KEY, value BIGINT NOT NULL)"),
    };
}

}  // namespace

OrderStore::OrderStore(const QString& location) : m_location(location), m_postgres(isPostgresUrl(location))
{
    static std::atomic<int> serial{0};
    m_connection = QStringLiteral("tessivar-hub-%1").arg(++serial);
}

OrderStore::~OrderStore()
{
    m_statements.clear();
    m_plain = QSqlQuery();
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool OrderStore::isPostgresUrl(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

void OrderStore::connect()
{
    const QString driver = m_postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw StoreError(m_postgres ? "the Qt PostgreSQL driver (QPSQL) is not installed"
                                    : "the Qt SQLite driver (QSQLITE) is not installed");
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(driver, m_connection);
    if (m_postgres) {
        // postgresql://user:password@host:port/database?option=value; what
        // the URL leaves out comes from libpq's PG* environment variables.
        const QUrl url(m_location);
        if (!url.isValid())
            throw StoreError("the PostgreSQL URL is not valid");
        QUrlQuery query(url);
        if (!url.host().isEmpty())
            db.setHostName(url.host());
        if (query.hasQueryItem(QStringLiteral("host"))) {
            db.setHostName(query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
            query.removeAllQueryItems(QStringLiteral("host"));
        }
        if (url.port() > 0)
            db.setPort(url.port());
        if (!url.userName().isEmpty())
            db.setUserName(url.userName(QUrl::FullyDecoded));
        if (!url.password().isEmpty())
            db.setPassword(url.password(QUrl::FullyDecoded));
        const QString name = url.path(QUrl::FullyDecoded).mid(1);
        if (!name.isEmpty())
            db.setDatabaseName(name);
        QStringList options;
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            options << key + QLatin1Char('=') + value;
        db.setConnectOptions(options.join(QLatin1Char(';')));
    } else {
        db.setDatabaseName(m_location);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db.open())
        raise(QStringLiteral("cannot open ") + (m_postgres ? QStringLiteral("the database") : m_location),
              db.lastError());
    if (m_postgres) {
        // "already exists" notices of the table definitions are not news.
        run(QStringLiteral("SET client_min_messages TO WARNING")).finish();
    } else {
        // WAL with full syncs: an answered change is on disk before the
        // answer goes out, and readers never wait for the writer.
        run(QStringLiteral("PRAGMA journal_mode=WAL")).finish();
        run(QStringLiteral("PRAGMA synchronous=FULL")).finish();
    }
}

void OrderStore::open()
{
    connect();
    createSchema();
}

void OrderStore::reset()
{
    // Within an outer transaction its owner decides (the savepoint was undone).
    if (m_depth > 0)
        return;
    m_statements.clear();
    m_plain = QSqlQuery();
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
}

void OrderStore::createSchema()
{
    if (m_postgres) {
        transaction([&] {
            // Two hubs starting at once would otherwise race to create the tables.
            run(QStringLiteral("SELECT pg_advisory_xact_lock(7352911)")).finish();
            for (const QString& statement : schemaStatements(true))
                run(statement).finish();
            run(QStringLiteral("INSERT INTO hub_meta (name, value) VALUES ('schema', ?), ('orders', 0)"
                               " ON CONFLICT (name) DO NOTHING"),
                {kSchemaVersion})
                .finish();
            QSqlQuery& version = run(QStringLiteral("SELECT value FROM hub_meta WHERE name = 'schema'"));
            const qint64 schema = version.next() ? version.value(0).toLongLong() : 0;
            version.finish();
            if (schema > kSchemaVersion)
                throw StoreError("the database was made by a newer hub server");
            if (schema < kSchemaVersion)
                run(QStringLiteral("UPDATE hub_meta SET value = ? WHERE name = 'schema'"), {kSchemaVersion})
                    .finish();
            refreshCommodityKeys();
        });
        return;
    }

    QSqlQuery& version = run(QStringLiteral("PRAGMA user_version"));
    const int schema = version.next() ? version.value(0).toInt() : 0;
    version.finish();
    if (schema > kSchemaVersion)
        throw StoreError("the database was made by a newer hub server");
    if (schema == kSchemaVersion) {
        transaction([&] { refreshCommodityKeys(); });
        return;
    }
    transaction([&] {
        if (schema == 1)
            run(QStringLiteral("ALTER TABLE orders ADD COLUMN commodity_key TEXT NOT NULL DEFAULT ''"))
                .finish();
        for (const QString& statement : schemaStatements(false))
            run(statement).finish();
        run(QStringLiteral("INSERT OR IGNORE INTO hub_meta (name, value) VALUES ('orders', 0)")).finish();
        refreshCommodityKeys();
        run(QStringLiteral("CREATE INDEX IF NOT EXISTS orders_by_commodity"
                           " ON orders (carrier_id, action, commodity_key)"))
            .finish();
        run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)).finish();
    });
}

void OrderStore::refreshCommodityKeys()
{
    // Orders kept by schema 1 get their keys here, and keys made before the
    // table of commodity names changed are brought up to date.
    QSqlQuery& all = run(QStringLiteral("SELECT id, commodity, commodity_key FROM orders"));
    QList<std::pair<qint64, QString>> changed;
    while (all.next()) {
        const QString key = CommodityKey::of(all.value(1).toString());
        if (key != all.value(2).toString())
            changed.append({all.value(0).toLongLong(), key});
    }
    all.finish();
    for (const auto& [id, key] : changed)
        run(QStringLiteral("UPDATE orders SET commodity_key = ? WHERE id = ?"), {key, id}).finish();
    if (!changed.isEmpty())
        bumpVersion();
}

QSqlQuery& OrderStore::run(const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        connect();
    if (values.isEmpty()) {
        // Statements without values run as they are: PostgreSQL cannot
        // prepare transaction control or table definitions.
        m_plain = QSqlQuery(db);
        if (!m_plain.exec(sql))
            raise(QStringLiteral("statement failed"), m_plain.lastError());
        return m_plain;
    }
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery query(db);
        if (!query.prepare(sql))
            raise(QStringLiteral("cannot prepare statement"), query.lastError());
        found = m_statements.insert(sql, query);
    }
    QSqlQuery& query = *found;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values[i]);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        m_statements.remove(sql);
        raise(QStringLiteral("statement failed"), error);
    }
    return query;
}

QList<HubOrder> OrderStore::readOrders(QSqlQuery& query)
{
    QList<HubOrder> orders;
    while (query.next()) {
        HubOrder order;
        order.id = query.value(0).toLongLong();
        order.cmdr = query.value(1).toString();
        order.fc = query.value(2).toString();
        order.carrierId = query.value(3).toString();
        order.location = query.value(4).toString();
        order.action = query.value(5).toString();
        order.commodity = query.value(6).toString();
        order.commodityKey = query.value(7).toString();
        order.count = query.value(8).toLongLong();
        order.price = query.value(9).toLongLong();
        orders.append(order);
    }
    query.finish();
    return orders;
}

QList<HubOrder> OrderStore::openOrders()
{
    return readOrders(run(QStringLiteral("SELECT %1 FROM orders WHERE count > 0 ORDER BY id").arg(kColumns)));
}

QList<HubOrder> OrderStore::ordersAt(const QString& carrierId, const QString& action)
{
    return readOrders(run(
        QStringLiteral("SELECT %1 FROM orders WHERE carrier_id = ? AND action = ? ORDER BY id").arg(kColumns),
        {carrierId, action}));
}

qint64 OrderStore::orderCount()
{
    QSqlQuery& query = run(QStringLiteral("SELECT COUNT(*) FROM orders WHERE count > 0"));
    const qint64 count = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return count;
}

qint64 OrderStore::ordersVersion()
{
    QSqlQuery& query = run(QStringLiteral("SELECT value FROM hub_meta WHERE name = 'orders'"));
    const qint64 version = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return version;
}

void OrderStore::bumpVersion()
{
    run(QStringLiteral("UPDATE hub_meta SET value = value + 1 WHERE name = 'orders'")).finish();
}

qint64 OrderStore::insert(const HubOrder& order)
{
    const QString stamp = now();
    QSqlQuery& query =
        run(QStringLiteral("INSERT INTO orders (cmdr, fc, carrier_id, location, action, commodity,"
                           " commodity_key, count, price, created_at, updated_at)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
            {order.cmdr, order.fc, order.carrierId, order.location, order.action, order.commodity,
             order.commodityKey, order.count, order.price, stamp, stamp});
    const qint64 id = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    bumpVersion();
    return id;
}

void OrderStore::replace(const HubOrder& order)
{
    run(QStringLiteral(
            "UPDATE orders SET cmdr = ?, fc = ?, carrier_id = ?, location = ?, action = ?,"
            " commodity = ?, commodity_key = ?, count = ?, price = ?, updated_at = ? WHERE id = ?"),
        {order.cmdr, order.fc, order.carrierId, order.location, order.action, order.commodity,
         order.commodityKey, order.count, order.price, now(), order.id})
        .finish();
    bumpVersion();
}

std::optional<HubOrder> OrderStore::demandLine(const QString& carrierId, const QString& commodityKey)
{
    const QList<HubOrder> lines =
        readOrders(run(QStringLiteral("SELECT %1 FROM orders WHERE carrier_id = ? AND action = 'Demand'"
                                      " AND commodity_key = ? ORDER BY id LIMIT 1")
                           .arg(kColumns),
                       {carrierId, commodityKey}));
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first();
}

std::optional<HubOrder> OrderStore::orderById(qint64 id)
{
    const QList<HubOrder> lines =
        readOrders(run(QStringLiteral("SELECT %1 FROM orders WHERE id = ?").arg(kColumns), {id}));
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first();
}

bool OrderStore::hasOrders(const QString& carrierId)
{
    QSqlQuery& query = run(QStringLiteral("SELECT 1 FROM orders WHERE carrier_id = ? LIMIT 1"), {carrierId});
    const bool found = query.next();
    query.finish();
    return found;
}

void OrderStore::setCount(qint64 orderId, qint64 count)
{
    run(QStringLiteral("UPDATE orders SET count = ?, updated_at = ? WHERE id = ?"), {count, now(), orderId})
        .finish();
    bumpVersion();
}

void OrderStore::forgetSoldOutBefore(qint64 epochSeconds)
{
    const QString stamp = QDateTime::fromSecsSinceEpoch(epochSeconds, Qt::UTC).toString(Qt::ISODate);
    run(QStringLiteral("DELETE FROM orders WHERE count <= 0 AND updated_at < ?"), {stamp}).finish();
}

void OrderStore::recordChange(const HubChange& change)
{
    // A null text would be bound as NULL.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    run(QStringLiteral(
            "INSERT INTO changes (carrier_id, order_id, commodity, act, address, cmdr, at,"
            " count_before, count_after, by_owner, undone_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {change.carrierId, change.orderId, text(change.commodity), change.act, text(change.address),
         text(change.cmdr), change.at, change.before, change.after, change.byOwner ? 1 : 0, change.undoneAt})
        .finish();
}

QList<HubChange> OrderStore::changes(const QString& carrierId)
{
    QSqlQuery& query =
        run(QStringLiteral("SELECT id, carrier_id, order_id, commodity, act, address, cmdr, at,"
                           " count_before, count_after, by_owner, undone_at FROM changes"
                           " WHERE carrier_id = ? ORDER BY id DESC"),
            {carrierId});
    QList<HubChange> list;
    while (query.next()) {
        HubChange change;
        change.id = query.value(0).toLongLong();
        change.carrierId = query.value(1).toString();
        change.orderId = query.value(2).toLongLong();
        change.commodity = query.value(3).toString();
        change.act = query.value(4).toString();
        change.address = query.value(5).toString();
        change.cmdr = query.value(6).toString();
        change.at = query.value(7).toLongLong();
        change.before = query.value(8).toLongLong();
        change.after = query.value(9).toLongLong();
        change.byOwner = query.value(10).toLongLong() != 0;
        change.undoneAt = query.value(11).toLongLong();
        list.append(change);
    }
    query.finish();
    return list;
}

void OrderStore::markUndone(qint64 changeId, qint64 epochSeconds)
{
    run(QStringLiteral("UPDATE changes SET undone_at = ? WHERE id = ?"), {epochSeconds, changeId}).finish();
}

void OrderStore::trim(const QString& table, const QString& carrierId, qint64 perCarrier, qint64 total)
{
    // Ids only grow, so the rows above the one `keep` places from the newest
    // are at most `keep`; an index on (carrier_id, id) finds it directly.
    QSqlQuery& own = run(
        QStringLiteral("SELECT id FROM %1 WHERE carrier_id = ? ORDER BY id DESC LIMIT 1 OFFSET ?").arg(table),
        {carrierId, perCarrier});
    const qint64 ownCut = own.next() ? own.value(0).toLongLong() : 0;
    own.finish();
    if (ownCut > 0)
        run(QStringLiteral("DELETE FROM %1 WHERE carrier_id = ? AND id <= ?").arg(table), {carrierId, ownCut})
            .finish();
    QSqlQuery& all =
        run(QStringLiteral("SELECT id FROM %1 ORDER BY id DESC LIMIT 1 OFFSET ?").arg(table), {total});
    const qint64 allCut = all.next() ? all.value(0).toLongLong() : 0;
    all.finish();
    if (allCut > 0)
        run(QStringLiteral("DELETE FROM %1 WHERE id <= ?").arg(table), {allCut}).finish();
}

void OrderStore::trimChanges(const QString& carrierId, qint64 perCarrier, qint64 total)
{
    trim(QStringLiteral("changes"), carrierId, perCarrier, total);
}

void OrderStore::forgetChangesBefore(qint64 epochSeconds)
{
    run(QStringLiteral("DELETE FROM changes WHERE at < ?"), {epochSeconds}).finish();
}

bool OrderStore::knownSale(const QString& carrierId, const QString& key, QString* answer)
{
    QSqlQuery& known =
        run(QStringLiteral("SELECT answer FROM sale_keys WHERE carrier_id = ? AND sale_key = ?"),
            {carrierId, key});
    const bool found = known.next();
    if (found)
        *answer = known.value(0).toString();
    known.finish();
    return found;
}

void OrderStore::claimSale(const QString& carrierId, const QString& key, const QString& answer)
{
    run(QStringLiteral(
            "INSERT INTO sale_keys (carrier_id, sale_key, answer, created_at) VALUES (?, ?, ?, ?)"),
        {carrierId, key, answer, QDateTime::currentSecsSinceEpoch()})
        .finish();
}

void OrderStore::trimSales(const QString& carrierId, qint64 perCarrier, qint64 total)
{
    trim(QStringLiteral("sale_keys"), carrierId, perCarrier, total);
}

void OrderStore::forgetSalesBefore(qint64 epochSeconds)
{
    run(QStringLiteral("DELETE FROM sale_keys WHERE created_at < ?"), {epochSeconds}).finish();
}

qint64 OrderStore::saleCount()
{
    QSqlQuery& query = run(QStringLiteral("SELECT COUNT(*) FROM sale_keys"));
    const qint64 count = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return count;
}

std::optional<CarrierBinding> OrderStore::binding(const QString& carrierId)
{
    QSqlQuery& query =
        run(QStringLiteral("SELECT salt, code_hash FROM carriers WHERE carrier_id = ?"), {carrierId});
    std::optional<CarrierBinding> result;
    if (query.next())
        result = CarrierBinding{query.value(0).toString(), query.value(1).toString()};
    query.finish();
    return result;
}

void OrderStore::bind(const QString& carrierId, const CarrierBinding& binding)
{
    run(QStringLiteral("INSERT INTO carriers (carrier_id, salt, code_hash, bound_at) VALUES (?, ?, ?, ?)"),
        {carrierId, binding.salt, binding.codeHash, now()})
        .finish();
}

bool OrderStore::release(const QString& carrierId)
{
    QSqlQuery& query = run(QStringLiteral("DELETE FROM carriers WHERE carrier_id = ?"), {carrierId});
    const int removed = query.numRowsAffected();
    query.finish();
    return removed > 0;
}

void OrderStore::rebind(const QString& carrierId, const CarrierBinding& binding)
{
    release(carrierId);
    bind(carrierId, binding);
}

void OrderStore::lockCarrier(const QString& carrierId)
{
    if (!m_postgres)
        return;
    run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {carrierId}).finish();
}

void OrderStore::lockWriters()
{
    if (m_postgres)
        run(QStringLiteral("SELECT pg_advisory_xact_lock(7352912)")).finish();
}

void OrderStore::begin()
{
    // Inside a transaction a savepoint stands for one: it can be undone
    // alone. SQLite takes the write lock at once, so two writers never both
    // read and then find they cannot write.
    if (m_depth > 0)
        run(QStringLiteral("SAVEPOINT s%1").arg(m_depth)).finish();
    else
        run(m_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")).finish();
    ++m_depth;
}

void OrderStore::commit()
{
    --m_depth;
    if (m_depth > 0)
        run(QStringLiteral("RELEASE SAVEPOINT s%1").arg(m_depth)).finish();
    else
        run(QStringLiteral("COMMIT")).finish();
}

void OrderStore::rollback()
{
    --m_depth;
    try {
        if (m_depth > 0) {
            run(QStringLiteral("ROLLBACK TO SAVEPOINT s%1").arg(m_depth)).finish();
            run(QStringLiteral("RELEASE SAVEPOINT s%1").arg(m_depth)).finish();
        } else {
            run(QStringLiteral("ROLLBACK")).finish();
        }
    } catch (const StoreError&) {
        // The connection is gone or no transaction is open: nothing to undo.
    }
}
