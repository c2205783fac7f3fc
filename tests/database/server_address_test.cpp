// Addresses of servers: what is shown holds no password, whatever it is made of, and leads to the same place.
#include <gtest/gtest.h>

#include "database/connection.h"
#include "database/server_address.h"
#include "session/company/open_connection.h"
#include "tests/support/test_company.h"

namespace jxc::test {

TEST(ServerAddresses, AreShownWithoutTheirPasswords) {
    for (const auto& [address, shown] : {
             std::pair{"postgresql://me:secret@host/db", "postgresql://me@host/db"},
             {"postgresql://me:%40%2F%25secret%3F@host:5433/db", "postgresql://me@host:5433/db"},
             {"postgres://me@h1,h2/db?password=secret&sslmode=require",
              "postgres://me@h1,h2/db?sslmode=require"},
             {"postgresql:///db?password=secret", "postgresql:///db"},
             {"postgresql:///db?password=se%26cret&user=me", "postgresql://me@/db"},
             {"postgresql://me@host/db?sslpassword=secret&sslmode=require",
              "postgresql://me@host/db?sslmode=require"},
             {"postgresql://me:secret@[::1]:5432,h2:5433/db", "postgresql://me@[::1]:5432,h2:5433/db"},
             {"postgresql://m%40e:secret@/a%2Fb?host=/run/postgresql",
              "postgresql://m%40e@/a%2Fb?host=/run/postgresql"},
             {"POSTGRESQL://me:secret@host/帐套", "postgresql://me@host/帐套"},
             {"postgres://me:p?secret=@host/db", "postgres://me@host/db"},
             {"postgresql://host", "postgresql://host"},
             {"/home/a:b@c/shop.db", "/home/a:b@c/shop.db"},
             {"host", "host"},
         }) {
        EXPECT_EQ(ShownAddress(address), shown);
        EXPECT_EQ(ShownAddress(shown), shown);
    }
}

// Passwords as people paste them in, which the library reads as host, port or database, or not at all.
TEST(ServerAddresses, ThatAreAmbiguousAreNeitherShownNorUsed) {
    for (const std::string address :
         {"postgresql://me:p@secret@host/db", "postgresql://me:p/secret@host/db",
          "postgresql://me:100%secret@host/db", "postgresql://me:p@secret/x@host/db",
          "postgresql://me@host/db?password=a&secret", "postgresql://me@host/db?sslpassword=100%secret",
          "postgresql://me@host/db?Password=secret", "host=h password = secret",
          "Postgresql://me:p@secret@host/db"}) {
        EXPECT_EQ(ShownAddress(address), "postgresql://...") << address;
        for (const int dialect : {0, 1}) {
            Connection connection;
            const std::string reason =
                RefusalOf([&] { OpenConnection(dialect, connection, address, "", "", ""); });
            EXPECT_NE(reason, "") << address;
            EXPECT_EQ(reason.find("secret"), std::string::npos) << reason;
        }
    }
}

TEST(ServerAddresses, ThatDoNotAnswerAreToldWithoutTheirPasswords) {
    for (const char* address :
         {"postgresql://me:secret@/db?host=/nowhere", "postgresql://me@/db?host=/nowhere&sslpassword=secret",
          "POSTGRES://me:%40secret@/db?host=/nowhere"}) {
        Connection connection;
        const std::string reason = RefusalOf([&] { OpenConnection(1, connection, address, "", "", ""); });
        EXPECT_TRUE(reason.starts_with("不能连接数据库服务器：")) << address << ": " << reason;
        EXPECT_EQ(reason.find("secret"), std::string::npos) << reason;
    }
}

} // namespace jxc::test
