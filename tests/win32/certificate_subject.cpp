// Windows' own rendering of a certificate's subject, for a package's Publisher to be checked
// against: each argument a DER certificate in hexadecimal, each line of the output its subject as
// CertNameToStrW writes it (the X.500 form, the last RDN first), in UTF-8. Exit 1 on a certificate
// crypt32 cannot read.
#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> FromHex(const wchar_t* text) {
    std::vector<BYTE> bytes;
    auto digit = [](wchar_t c) { return c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10; };
    for (; text[0] && text[1]; text += 2) bytes.push_back(static_cast<BYTE>(digit(text[0]) * 16 + digit(text[1])));
    return bytes;
}

void Write(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    for (int i = 1; i < count; ++i) {
        const std::vector<BYTE> der = FromHex(arguments[i]);
        PCCERT_CONTEXT certificate =
            CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
        if (!certificate) return 1;
        const DWORD kind = CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG;
        CERT_NAME_BLOB* subject = &certificate->pCertInfo->Subject;
        std::wstring name(CertNameToStrW(X509_ASN_ENCODING, subject, kind, nullptr, 0), L'\0');
        name.resize(CertNameToStrW(X509_ASN_ENCODING, subject, kind, name.data(), static_cast<DWORD>(name.size())) - 1);
        std::string utf8(WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0,
                                             nullptr, nullptr),
                         '\0');
        WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr);
        Write(utf8 + "\n");
        CertFreeCertificateContext(certificate);
    }
    return 0;
}
