// An endpoint that speaks TLS must show a certificate the system trusts:
// a loopback server with a certificate of its own making is refused by the
// client during the handshake.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/RZFramework/network/HttpClientFixture.h"

namespace {

using rz::RZHttpClient;
using testsupport::ResultRecorder;

// A self-signed certificate for 127.0.0.1 and its key.
struct SelfSignedIdentity {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();

    SelfSignedIdentity() {
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedIdentity() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// Accepts one TLS connection and writes down why its handshake failed.
class TlsServer {
public:
    TlsServer() {
        m_context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_context, m_identity.certificate);
        SSL_CTX_use_PrivateKey(m_context, m_identity.key);
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 1);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serveOne(); });
    }
    ~TlsServer() {
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
        SSL_CTX_free(m_context);
    }

    uint16_t port() const { return m_port; }
    // The reason the handshake failed for, once it ended (0 when it didn't).
    int failureReason() const { return m_reason.load(); }
    bool finished() const { return m_finished.load(); }

private:
    void serveOne() {
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection >= 0) {
            SSL* tls = SSL_new(m_context);
            SSL_set_fd(tls, connection);
            if (SSL_accept(tls) <= 0) m_reason = ERR_GET_REASON(ERR_peek_last_error());
            ERR_clear_error();
            SSL_free(tls);
            close(connection);
        }
        m_finished = true;
    }

    SelfSignedIdentity m_identity;
    SSL_CTX* m_context = nullptr;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<int> m_reason{0};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

class TlsVerificationTest : public testsupport::HttpClientTest {};

TEST_F(TlsVerificationTest, ACertificateNoTrustedAuthoritySignedIsRefused) {
    TlsServer tls;
    RZHttpClient::m_accountAPI = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
    ResultRecorder* r = recorder();
    RZHttpClient::validateTovanUserID("c1", r, onResult());
    ASSERT_TRUE(waitForHandOver());
    nextFrame();
    ASSERT_EQ(r->seen.size(), 1u);
    EXPECT_EQ(r->seen[0].code, -3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tls.finished(); }));
    // The client checked the chain and told the server why it stopped.
    EXPECT_EQ(tls.failureReason(), SSL_R_TLSV1_ALERT_UNKNOWN_CA);
}

}  // namespace
