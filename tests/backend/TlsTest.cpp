// A back end whose certificate the client cannot verify is never talked to.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <thread>

#include "BackendTestFixture.h"

using backend_test::BackendTest;

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool WriteSelfSigned(const std::string& certPath, const std::string& keyPath) {
    // Each OpenSSL object made here belongs to this function and is freed at the end. The key
    // signs the certificate and is also its public key.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // The validity window runs from now to 3600 seconds ahead, so the date is no reason for a
    // client to refuse it.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This pointer refers to the name inside cert, so the entry added to it changes the
    // certificate and it is not freed separately.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, so no outside authority vouches for the certificate.
    // Both must be set before signing, because the signature covers them.
    X509_set_issuer_name(cert, name);
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certPath.c_str(), "wb");
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    // The chain stops at the first failure, so nothing is written through a null file or after a
    // failed signing; the closes below still run.
    ok = ok && c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST_F(BackendTest, AnUnverifiedCertificateEndsTheRequestAsAnError) {
    const std::string cert = dataDir() + "/cert.pem", key = dataDir() + "/key.pem";
    ASSERT_TRUE(WriteSelfSigned(cert, key));
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    tls.Post("/game/common.action", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "application/x-protobuf"); });
    // Binding before the thread starts makes the port known here, while listen_after_bind blocks
    // its own thread until stop.
    const int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The server itself answers a client that does not check certificates.
    httplib::SSLClient lax("127.0.0.1", port);
    lax.enable_server_certificate_verification(false);
    auto direct = lax.Get("/");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 200);

    // The game's client checks them: the request fails, the batch is not reached.
    tamrik::BackendCaller::SetRootPoint("https://127.0.0.1:" + std::to_string(port) + "/");
    tamrik::UserIdHelper::Instance().SetUserId(9);
    auto c = Cmd();
    tamrik::BackendCaller::Instance().Send(tamrik::CommandList{c});
    ASSERT_TRUE(RunUntil([&] { return c->ends() == 1; }));
    EXPECT_EQ(c->failures, 1);
    EXPECT_FALSE(c->lastReached);
    EXPECT_TRUE(Logged("Status:HttpError"));

    // The client shuts down while the server still runs; stop then lets listen_after_bind return,
    // without which join would wait forever.
    engine::HttpClient::Shutdown();
    tls.stop();
    serving.join();
}

}  // namespace
